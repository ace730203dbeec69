/*
 * Turns the quiz's percentages into display text, taking the decimal separator or digits from the
 * default locale at each call.
 */
#include "PercentText.h"

#include "quiz/Percent.h"

#include <QLocale>

QString TwoDecimalsText(std::int32_t numerator, std::int32_t denominator) {
  return QString::fromStdString(quiz::TwoDecimals(numerator, denominator, QLocale().decimalPoint().toStdString()));
}

QString HundredthsPercentText(std::int64_t hundredths) {
  // 6250 over 100 gives 62.50 before the sign.
  return TwoDecimalsText(static_cast<std::int32_t>(hundredths), 100) + QLatin1Char('%');
}

QString WholePercentText(int percent) { return QLocale().toString(percent) + QLatin1Char('%'); }
