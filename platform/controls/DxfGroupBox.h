#pragma once
// A group box whose caption is drawn twice: first in the shadow colour, moved a few pixels towards
// the shadow's side, then in the font colour over it. While disabled the boxes inside get no input,
// and the look stays as it is.

#include <QColor>
#include <QGroupBox>

namespace platform {

class DxfGroupBox final : public QGroupBox {
  Q_OBJECT
public:
  enum TShadowPos { spTopLeft, spTopRight, spBottomLeft, spBottomRight };
  Q_ENUM(TShadowPos)
  Q_PROPERTY(QColor shadowColor READ ShadowColor WRITE SetShadowColor)
  Q_PROPERTY(int shadowSize READ ShadowSize WRITE SetShadowSize)
  Q_PROPERTY(TShadowPos shadowPos READ ShadowPos WRITE SetShadowPos)

  explicit DxfGroupBox(QWidget* parent = nullptr);

  QColor ShadowColor() const { return Shadow; }
  void SetShadowColor(const QColor& colour);
  int ShadowSize() const { return Size; }
  void SetShadowSize(int size);
  TShadowPos ShadowPos() const { return Pos; }
  void SetShadowPos(TShadowPos pos);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor Shadow = Qt::white;
  int Size = 1;
  TShadowPos Pos = spBottomRight;
};

} // namespace platform
