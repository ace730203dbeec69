#pragma once
// A captioned group of radio buttons laid out in columns, with an item index that may also be -1 (no
// item selected). Click is raised whenever the index changes, by the learner or from code; setting the
// same index again raises nothing. The arrow keys move the focus to the next item and then select it,
// so a Click handler may move the focus on. To a screen reader it is a grouping named by its caption.

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QRadioButton;

namespace platform {

class RadioGroup final : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString title READ Title WRITE SetTitle)
  Q_PROPERTY(QStringList items READ Items WRITE SetItems)
  Q_PROPERTY(int columns READ Columns WRITE SetColumns)
  Q_PROPERTY(int itemIndex READ ItemIndex WRITE SetItemIndex)
public:
  explicit RadioGroup(QWidget* parent = nullptr);

  QString Title() const { return Caption; }
  void SetTitle(const QString& title);
  QStringList Items() const { return ItemTexts; }
  void SetItems(const QStringList& items);
  int Columns() const { return ColumnCount; }
  void SetColumns(int columns);

  int ItemIndex() const { return Index; }
  // Values below -1 become -1, values past the last item become the last item's index.
  void SetItemIndex(int index);

  QRadioButton* Button(int index) const;

signals:
  void Click();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void FitMargins();
  void Rebuild();
  void Arrange();
  void ShowIndex();
  void SetTabStop();

  QButtonGroup* Buttons;
  QString Caption;
  QStringList ItemTexts;
  int ColumnCount = 1;
  int Index = -1;
};

} // namespace platform
