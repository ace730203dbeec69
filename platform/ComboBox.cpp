#include "ComboBox.h"

#include "Accessible.h"

namespace platform {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  UseAccessibleInterfaces();
  setEditable(false);
  connect(this, &QComboBox::activated, this, &ComboBox::Click);
}

void ComboBox::AddItem(const QString& text) {
  int at = count();
  if (IsSorted) {
    at = 0;
    while (at < count() && QString::compare(itemText(at), text, Qt::CaseInsensitive) <= 0) {
      ++at;
    }
  }
  // Adding to an empty list must not select the new item: the list shows no text until picked.
  const int current = currentIndex();
  insertItem(at, text);
  if (current < 0) {
    setCurrentIndex(-1);
  }
}

void ComboBox::Clear() {
  clear();
  setCurrentIndex(-1);
}

} // namespace platform
