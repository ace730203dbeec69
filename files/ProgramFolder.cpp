#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>

#ifdef _WIN32
#include <QTemporaryFile>

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>
#else
#include <unistd.h>
#endif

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

// Whether the program may make files in folder.
bool MayWrite(const QString& folder) {
#ifdef _WIN32
  // Windows' access lists decide, which no mode bit tells: a file made and gone again does.
  QTemporaryFile probe(folder + QStringLiteral("/.element-tarvin-XXXXXX"));
  return probe.open();
#else
  return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
#endif
}

// Where the program keeps its files when its own folder may not be written: on Windows the user's
// application-data folder, which follows a roaming profile from computer to computer; elsewhere the
// user's data folder.
QString DataFolder() {
#ifdef _WIN32
  PWSTR roaming = nullptr;
  QString folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming))) {
    folder = QDir::fromNativeSeparators(QString::fromWCharArray(roaming)) + QStringLiteral("/Element Tarvin");
  }
  ::CoTaskMemFree(roaming);
  if (!folder.isEmpty()) {
    return folder;
  }
#endif
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/element-tarvin");
}

} // namespace

std::string FilePathOf(const QString& path) {
#ifdef _WIN32
  return path.toUtf8().toStdString();
#else
  return QFile::encodeName(path).toStdString();
#endif
}

QString ExecutableFolder() {
#ifdef _WIN32
  std::wstring program(32768, L'\0');
  const DWORD length = ::GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
  return length == 0
             ? QStringLiteral(".")
             : QFileInfo(QString::fromWCharArray(program.data(), static_cast<qsizetype>(length))).absolutePath();
#else
  std::error_code unknown;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", unknown);
  return unknown ? QStringLiteral(".") : QFile::decodeName(program.parent_path().c_str());
#endif
}

QString ProgramFolder(const QString& executableFolder) {
  const QString own = Canonical(executableFolder);
  if (!IsInstalledCopy(own) && MayWrite(own)) {
    return QDir::toNativeSeparators(own + QLatin1Char('/'));
  }
  const QString data = DataFolder();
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
