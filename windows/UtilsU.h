#pragma once
// What the windows share: handing a link to the desktop, and the make of the windows that show one
// learner's figures.

#include <QMargins>
#include <QRect>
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
// Places window over the middle of its owner's frame, where it has one, and wholly on the owner's
// screen: moved inside the screen's free area where it would stand out, and made smaller, as far as
// its least size allows, where it is larger than that area.
void PlaceOverOwner(QWidget* window, QWidget* owner);

// Where a window of size (its own area, without the frame) with a frame of frame goes over an owner
// whose frame is owner, within a screen's free area: its own area, made at most as large as the area
// allows but never below least, and its frame moved into the area, the top left kept in it first so
// that the title bar can be reached.
QRect PlacedOver(QSize size, QSize least, const QMargins& frame, const QRect& owner, const QRect& area);
// The title format ("Progress of %1") with the learner's name, shown as it is: "[*]" in a title
// stands for the mark of a changed document, and doubled it is shown as it is.
QString LearnerTitle(const QString& format, const QString& name);
