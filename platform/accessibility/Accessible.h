#pragma once
// What a screen reader needs of the windows, on Qt's accessibility: a name and a description (the hint)
// for each control, the readings of this layer's controls where Qt's own get them wrong (each control
// adds its own, beside it: the radio group is a grouping named by its caption, a drop-down list is
// named by its label rather than by its item, a link is a link), pictures that say nothing left out
// of the tree, a description that a reader speaks at once, and a notice a reader speaks wherever the
// focus is. Which names and texts the controls get is for the windows to say.

#include <QAccessible>
#include <QString>

class QLabel;
class QWidget;

namespace platform {

// Installs this layer's accessible interfaces, and keeps from the program the keys a screen reader
// keeps for itself should they reach it late (while assistive technology is active: the keypad's
// Enter, and Space or Enter just after Insert). The application object calls it before any window is
// built, since Qt makes a widget's interface at the first change the widget reports (a label's text
// set while its form is built) and keeps it; every function here and every control of the layer
// that needs an interface of ours calls it too.
void UseAccessibleInterfaces();

// A control's own reading, made for each object whose most derived class is className and asked
// before Qt's. A control adds its own as it is made, before it can report a change.
using TAccessibleMaker = QAccessibleInterface* (*)(QWidget* widget);
void AddAccessibleInterface(const char* className, TAccessibleMaker make);

// The name and description a reader gives a control; an empty description leaves it as it was.
void SetAccessible(QWidget* widget, const QString& name, const QString& description = QString());

// A role for a control drawn by the window itself, which Qt reads as a plain widget: a chart, say.
// Given before the control is first read, that is before its name is set.
void SetRole(QWidget* widget, QAccessible::Role role);

// Every control from root down that has a hint of its own, or takes the focus under a parent's hint
// (a radio group's items), gets that hint, the text of the hint line over it, as its description.
void DescribeByHints(QWidget* root);

// A picture or a repeated text that tells a reader nothing: its parent leaves it out, where the parent
// is read through this layer (a plain panel, group box or dialog, the status bar, a radio group).
void LeaveOutOfTree(QWidget* decoration);
bool IsLeftOut(const QWidget* widget);

// Gives target a description that a reader speaks without the learner moving, however target comes
// to be read. Orca presents a control that takes the focus with its description, and it speaks a
// changed description of the control that has the focus only from the text the change event carries,
// which Qt 6.4's bridge leaves out (it sends the object). So the text must be in place before target
// takes the focus: call this before anything hands the focus on, such as disabling the focused control,
// which moves it to the next one at once. Qt raises the change event for readers that do use it.
void Announce(QWidget* target, const QString& description);

// Has a reader say text now, without moving the focus: a notice in the status bar of within's
// window (or in the window, where it has none) shows and hides again, and Orca speaks a notification
// as it shows, saying no role for one in a status bar. A changed name or description would not do:
// Orca speaks one only from the text its event carries, which Qt 6.4's bridge leaves out. Nothing is
// drawn. Said before the window is shown, it is said nowhere.
void Speak(QWidget* within, const QString& text);

// A label of words to be read at leisure: plain text wrapped at its width, reached by Tab and
// selectable, so that a learner may copy the words and a reader reads them as the focus comes.
void MakeReadableWords(QLabel* label);

} // namespace platform
