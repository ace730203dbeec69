#pragma once
// Where the program keeps its files: beside a portable copy, or in the learner's data folder for an
// installed one. The program's files (ProgramFiles.h) are made by this rule.

#include <QString>

#include <string>

// A path as the file layer takes it: in the file system's encoding, UTF-8 on Windows.
std::string FilePathOf(const QString& path);

// The folder of the running program, found without the application object, which the command line's
// exports run without.
QString ExecutableFolder();

// The folder of the program's files, ending with a separator. An installed copy (its binary in the
// bin folder of a tree laid out by the install rules, links resolved) always keeps them in the
// learner's data folder ($XDG_DATA_HOME/element-tarvin/, by default ~/.local/share/element-tarvin/),
// made on first use, even when it could write its own folder. Any other copy, as one in the build
// folder or a portable one, keeps them in its own folder when it can write it, and in the data folder
// otherwise.
QString ProgramFolder(const QString& executableFolder);

// The options file that a start reads: the one named name in programFolder; but while that folder has
// none, the one beside a read-only portable copy of the program (whose programFolder is the data
// folder), so that options shipped with such a copy hold until its first save.
QString StartingOptionsFile(const QString& programFolder, const QString& executableFolder, const QString& name);
