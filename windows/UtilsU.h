#pragma once
// What the windows share: handing a link to the desktop, and the make of the windows that show one
// learner's figures.

#include <QString>

#include <functional>

class QObject;
class QPushButton;
class QWidget;

// Hands the whole text to the desktop's default handler for it (the mail program for a "mailto:"
// link, the web browser for a web address), never through a shell or a command line, so no text can
// run anything. A target that nothing opens changes nothing and reports nothing.
void ShellLaunch(const QString& target);

// A window of one learner's figures, which goes when closed: the dialogs' look, read as a window, and
// closed by its Close button (Enter on it, too) or Escape, each calling close with its sender.
void SetUpLearnerWindow(QWidget* window, QPushButton* btnClose, const std::function<void(QObject* sender)>& close);
// Places window over the middle of its owner's frame, where it has one.
void PlaceOverOwner(QWidget* window, QWidget* owner);
// The title format ("Progress of %1") with the learner's name, shown as it is: "[*]" in a title
// stands for the mark of a changed document, and doubled it is shown as it is.
QString LearnerTitle(const QString& format, const QString& name);
