// Draws every picture of the program from code and writes them into one folder, with the header that
// names them for the program's code, so the pictures can be rebuilt at any time and never drift from
// the code that describes them.

#include "Drawings.h"
#include "ImageFiles.h"
#include "PictureTable.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <iostream>
#include <vector>

namespace {

QString IconFile(int size) { return QStringLiteral("icon-%1.png").arg(size); }

// Every size of the icon in the one file Windows puts in the program's resources.
const QString IconSet = QStringLiteral("element-tarvin.ico");

// The files the table makes, in its order: the bitmaps, then the icon at each size and in one file.
QStringList TableFiles() {
  QStringList files;
  for (const TPictureEntry& picture : PictureTable) {
    files << QString::fromLatin1(picture.File);
  }
  for (const int size : IconSizes) {
    files << IconFile(size);
  }
  files << IconSet;
  return files;
}

QByteArray NamesHeader(const QString& prefix) {
  const QByteArray root = ":" + prefix.toLatin1() + "/";
  QByteArray text =
      "#pragma once\n"
      "// The program's pictures as compiled in, by name: written by tools/draw-pictures from its table.\n"
      "\n"
      "namespace pictures {\n\n";
  for (const TPictureEntry& picture : PictureTable) {
    text += "inline constexpr char " + QByteArray(picture.Name) + "[] = \"" + root + picture.File + "\";\n";
  }
  text += "\n// The program icon at each size it is drawn in.\n"
          "struct TIcon {\n  int Size;\n  const char* Path;\n};\n"
          "inline constexpr TIcon Icons[] = {\n";
  for (const int size : IconSizes) {
    text += "    {" + QByteArray::number(size) + ", \"" + root + IconFile(size).toLatin1() + "\"},\n";
  }
  text += "};\n\n} // namespace pictures\n";
  return text;
}

} // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::cerr << "usage: draw-pictures <picture folder> <names header> <resource prefix> <file>...\n";
    return 1;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString header = QString::fromLocal8Bit(argv[2]);
  const QString prefix = QString::fromLocal8Bit(argv[3]);
  // The build names the files it compiles in and installs; they must be the ones the table makes.
  QStringList asked;
  for (int i = 4; i < argc; ++i) {
    asked << QString::fromLocal8Bit(argv[i]);
  }
  const QStringList files = TableFiles();
  if (asked != files) {
    std::cerr << "draw-pictures: the build asks for " << asked.join(' ').toStdString() << "\n  but the table makes "
              << files.join(' ').toStdString() << '\n';
    return 1;
  }
  if (!QDir().mkpath(folder) || !QDir().mkpath(QFileInfo(header).path())) {
    std::cerr << "draw-pictures: cannot create the folders of " << folder.toStdString() << " and "
              << header.toStdString() << '\n';
    return 1;
  }
  const QDir pictures(folder);
  bool written = true;
  for (const TPictureEntry& picture : PictureTable) {
    const QString path = pictures.filePath(QString::fromLatin1(picture.File));
    if (!WriteBmp(picture.Draw(), path)) {
      std::cerr << "draw-pictures: cannot write " << path.toStdString() << '\n';
      written = false;
    }
  }
  // The icon is drawn on olive, which it never uses, and olive then becomes the fully transparent
  // background.
  std::vector<TCanvas> icons;
  for (const int size : IconSizes) {
    const QString path = pictures.filePath(IconFile(size));
    icons.push_back(DrawProgramIcon(size, TColor::Olive));
    if (!WritePng(icons.back(), TColor::Olive, path)) {
      std::cerr << "draw-pictures: cannot write " << path.toStdString() << '\n';
      written = false;
    }
  }
  if (!WriteIco(icons, TColor::Olive, pictures.filePath(IconSet))) {
    std::cerr << "draw-pictures: cannot write " << pictures.filePath(IconSet).toStdString() << '\n';
    written = false;
  }
  if (!WriteBytes(NamesHeader(prefix), header)) {
    std::cerr << "draw-pictures: cannot write " << header.toStdString() << '\n';
    written = false;
  }
  return written ? 0 : 1;
}
