#include "UtilsU.h"

#include "quiz/Score.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>

void ShellLaunch(const QString& target) { QDesktopServices::openUrl(QUrl(target, QUrl::TolerantMode)); }

QString ProgramFolder(const QString& executableFolder) {
  const QString own = QDir::cleanPath(executableFolder);
  if (::access(QFile::encodeName(own).constData(), W_OK) == 0) {
    return QDir::toNativeSeparators(own + QLatin1Char('/'));
  }
  const QString data =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/element-tarvin");
  QDir().mkpath(data);
  return QDir::toNativeSeparators(data + QLatin1Char('/'));
}

QString TwoDecimalsText(std::int32_t numerator, std::int32_t denominator) {
  return QString::fromStdString(quiz::TwoDecimals(numerator, denominator, QLocale().decimalPoint().toStdString()));
}
