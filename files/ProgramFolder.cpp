#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>

#include <unistd.h>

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

QString ExecutableFolder() {
  std::error_code unknown;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", unknown);
  return unknown ? QStringLiteral(".") : QFile::decodeName(program.parent_path().c_str());
}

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
