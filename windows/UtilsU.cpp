#include "UtilsU.h"

#include "quiz/Score.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>

void ShellLaunch(const QString& target) { QDesktopServices::openUrl(QUrl(target, QUrl::TolerantMode)); }

namespace {

QString Canonical(const QString& folder) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

// The install rules put the menu entry at a place relative to the bin folder that is fixed when the
// program is built, whatever prefix the install is given: a binary that finds it there runs from an
// installed tree. A portable copy, or the build folder, has no such file beside its folder.
bool IsInstalledCopy(const QString& canonicalFolder) {
  return QFileInfo::exists(canonicalFolder + QLatin1Char('/') + QLatin1String(ET_BIN_TO_DESKTOP_ENTRY));
}

} // namespace

QString ProgramFolder(const QString& executableFolder) {
  const QString own = Canonical(executableFolder);
  if (!IsInstalledCopy(own) && ::access(QFile::encodeName(own).constData(), W_OK) == 0) {
    return QDir::toNativeSeparators(own + QLatin1Char('/'));
  }
  const QString data =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/element-tarvin");
  QDir().mkpath(data);
  return QDir::toNativeSeparators(data + QLatin1Char('/'));
}

QString StartingOptionsFile(const QString& programFolder, const QString& executableFolder, const QString& name) {
  const QString own = QDir::toNativeSeparators(programFolder + name);
  if (executableFolder.isEmpty() || QFileInfo::exists(own) || QFileInfo(own).isSymLink()) {
    return own;
  }
  const QString beside = Canonical(executableFolder);
  if (IsInstalledCopy(beside) || beside == Canonical(programFolder)) {
    return own;
  }
  const QString portable = beside + QLatin1Char('/') + name;
  return QFileInfo::exists(portable) ? QDir::toNativeSeparators(portable) : own;
}

QString TwoDecimalsText(std::int32_t numerator, std::int32_t denominator) {
  return QString::fromStdString(quiz::TwoDecimals(numerator, denominator, QLocale().decimalPoint().toStdString()));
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

QString DayText(std::int64_t day) { return QLocale().toString(QDate(1899, 12, 30).addDays(day), QLocale::ShortFormat); }
