#include "UtilsU.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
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
