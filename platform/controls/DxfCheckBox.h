#pragma once
// An owner-drawn check box: a box picture and the caption, sized to fit the caption. Click follows
// every change of Checked, made by the learner or from code. Boxes of one parent that share a group
// index above 0 are exclusive, yet all of them may be unchecked. MouseDown reports a press of any
// button, KeyDown a press of Space or Enter while the box has the focus; a handler of either that
// disables the box ends the press there. Its look stays the same when its parent is disabled.

#include <QAbstractButton>

namespace platform {

class DxfCheckBox final : public QAbstractButton {
  Q_OBJECT
  Q_PROPERTY(QString caption READ Caption WRITE SetCaption)
  Q_PROPERTY(int groupIndex READ GroupIndex WRITE SetGroupIndex)
  Q_PROPERTY(bool checkedState READ Checked WRITE SetChecked)
public:
  explicit DxfCheckBox(QWidget* parent = nullptr);

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption);
  bool Checked() const { return isChecked(); }
  void SetChecked(bool checked) { setChecked(checked); }
  int GroupIndex() const { return Group; }
  void SetGroupIndex(int group) { Group = group; }

  QSize sizeHint() const override;

signals:
  void Click();
  void MouseDown(Qt::MouseButton button);
  void KeyDown();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void Toggled(bool checked);
  void FitToCaption();

  int Group = 0;
};

} // namespace platform
