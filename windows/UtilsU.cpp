#include "UtilsU.h"

#include "quiz/Score.h"

#include <QDesktopServices>
#include <QLocale>
#include <QUrl>

void ShellLaunch(const QString& target) { QDesktopServices::openUrl(QUrl(target, QUrl::TolerantMode)); }

QString TwoDecimalsText(std::int32_t numerator, std::int32_t denominator) {
  return QString::fromStdString(quiz::TwoDecimals(numerator, denominator, QLocale().decimalPoint().toStdString()));
}

QString WholePercentText(int percent) { return QLocale().toString(percent) + QLatin1Char('%'); }
