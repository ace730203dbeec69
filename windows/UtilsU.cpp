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

QString TwoDecimalsText(double value) {
  return QString::fromStdString(quiz::FixedTwoDecimals(value, '.')).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

storage::TCivilMoment CivilOf(const QDateTime& local) {
  const QDate date = local.date();
  const QTime time = local.time();
  return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()};
}

QDateTime DateTimeOf(const storage::TCivilMoment& moment) {
  return {QDate(moment.Year, moment.Month, moment.Day),
          QTime(moment.Hour, moment.Minute, moment.Second, moment.Millisecond)};
}
