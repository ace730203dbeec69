// Where a copy of the program keeps its files: an installed copy always in the learner's data folder,
// a portable one in its own folder while it can write it; and the options a read-only portable copy
// starts with.

#include "files/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A tree as the install rules lay it out, the learner's data folder pointed into the test's folder.
class ProgramFolders : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Root.isValid());
    ASSERT_TRUE(QDir(Root.path()).mkpath(QStringLiteral("prefix/bin")));
    ASSERT_TRUE(QDir(Root.path()).mkpath(QStringLiteral("prefix/share/applications")));
    ASSERT_TRUE(QDir(Root.path()).mkpath(QStringLiteral("portable")));
    Touch(QStringLiteral("prefix/share/applications/element-tarvin.desktop"));
    SavedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(Path(QStringLiteral("data"))));
  }
  void TearDown() override {
    if (SavedDataHome.isEmpty()) {
      qunsetenv("XDG_DATA_HOME");
    } else {
      qputenv("XDG_DATA_HOME", SavedDataHome);
    }
  }

  QString Path(const QString& relative) const { return Root.path() + QLatin1Char('/') + relative; }
  void Touch(const QString& relative) const {
    QFile file(Path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QString DataFolder() const { return Path(QStringLiteral("data/element-tarvin/")); }

  QTemporaryDir Root;
  QByteArray SavedDataHome;
};

TEST_F(ProgramFolders, AnInstalledCopyKeepsItsFilesInTheDataFolderEvenWhenItCouldWriteItsOwn) {
  ASSERT_EQ(::access(QFile::encodeName(Path(QStringLiteral("prefix/bin"))).constData(), W_OK), 0);
  EXPECT_EQ(ProgramFolder(Path(QStringLiteral("prefix/bin"))), DataFolder());
  EXPECT_TRUE(QFileInfo(DataFolder()).isDir());
  // Reached through a link, it is the same installed copy.
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("prefix/bin")), Path(QStringLiteral("linked-bin"))));
  EXPECT_EQ(ProgramFolder(Path(QStringLiteral("linked-bin"))), DataFolder());
}

TEST_F(ProgramFolders, AWritablePortableCopyKeepsItsFilesBesideIt) {
  EXPECT_EQ(ProgramFolder(Path(QStringLiteral("portable"))), Path(QStringLiteral("portable/")));
  // A bin folder without the installed tree around it is a portable copy too.
  ASSERT_TRUE(QDir(Root.path()).mkpath(QStringLiteral("other/bin")));
  EXPECT_EQ(ProgramFolder(Path(QStringLiteral("other/bin"))), Path(QStringLiteral("other/bin/")));
  EXPECT_FALSE(QFileInfo::exists(DataFolder()));
}

TEST_F(ProgramFolders, AnUnwritablePortableCopyKeepsItsFilesInTheDataFolder) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "runs as an ordinary user: root ignores permission bits";
  }
  ASSERT_TRUE(QFile::setPermissions(Path(QStringLiteral("portable")), QFile::ReadOwner | QFile::ExeOwner));
  EXPECT_EQ(ProgramFolder(Path(QStringLiteral("portable"))), DataFolder());
  EXPECT_TRUE(QFileInfo(DataFolder()).isDir());
  QFile::setPermissions(Path(QStringLiteral("portable")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ProgramFolders, StartingOptionsComeFromBesideAPortableCopyOnlyWhileTheDataFolderHasNone) {
  const QString name = QStringLiteral("tarvin.ini");
  ASSERT_TRUE(QDir().mkpath(DataFolder()));
  Touch(QStringLiteral("portable/tarvin.ini"));
  Touch(QStringLiteral("prefix/bin/tarvin.ini"));
  const QString portable = Path(QStringLiteral("portable"));
  EXPECT_EQ(StartingOptionsFile(DataFolder(), portable, name), Path(QStringLiteral("portable/tarvin.ini")));
  // An installed copy never reads beside its binary, and a copy using its own folder reads its own.
  EXPECT_EQ(StartingOptionsFile(DataFolder(), Path(QStringLiteral("prefix/bin")), name), DataFolder() + name);
  EXPECT_EQ(StartingOptionsFile(portable + QLatin1Char('/'), portable, name), portable + QLatin1Char('/') + name);
  Touch(QStringLiteral("data/element-tarvin/tarvin.ini"));
  EXPECT_EQ(StartingOptionsFile(DataFolder(), portable, name), DataFolder() + name);
}

} // namespace
