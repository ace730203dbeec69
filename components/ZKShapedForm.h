#pragma once
// TZKShapedForm: a picture that gives the form it stands on the outline of the picture. Pixels of the
// key colour (the top-left pixel's) are cut out of the window, every other pixel belongs to it, and
// the form loses its frame. With no caption bar left to grab, a left press on the picture drags the
// form: on a pixel of CaptionColor, or anywhere when AlwaysMove is on.
//
// All the shaping happens when Active is assigned (true shapes, false gives the frame back), also when
// the value does not change, and never in a form designer. An outline of more rectangles than the
// storage holds is refused: the form keeps no region and shows whole, without its frame.
//
// On X11 the window system cuts the window to the outline. Where it does not (Wayland), the outline
// bounds only where the form takes the mouse; the picture then paints nothing outside it, on a form
// that is see-through, so the learner sees and clicks through the same shape. The form's other
// controls are expected to lie inside the outline.

#include "OutlineScan.h"

#include "platform/windowing/WindowDrag.h"

#include <QLabel>
#include <QPoint>

#include <cstdint>

class TZKShapedForm final : public QLabel {
  Q_OBJECT
  Q_PROPERTY(bool active READ Active WRITE SetActive)
  Q_PROPERTY(int captionColor READ CaptionColor WRITE SetCaptionColor)
  Q_PROPERTY(bool alwaysMove READ AlwaysMove WRITE SetAlwaysMove)
public:
  enum class TShapeState { Plain, Shaped, Restored };

  // The form to shape is the window the parent belongs to; a component needs one from the start.
  explicit TZKShapedForm(QWidget* parent);

  bool Active() const { return IsActive; }
  void SetActive(bool active);
  // A colour as 0x00BBGGRR; negative values name system colours, which no pixel ever has.
  int CaptionColor() const { return Caption; }
  void SetCaptionColor(int colour) { Caption = colour; }
  bool AlwaysMove() const { return MoveAlways; }
  void SetAlwaysMove(bool always) { MoveAlways = always; }

  TShapeState State() const { return Shape; }
  // In a form designer an assignment to Active only records the value.
  void SetDesigning(bool designing) { Designing = designing; }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void ApplyShape();
  void ClearShape();
  void RemoveShape();
  // The picture as a bitmap; throws when it holds another kind of graphic.
  QImage Bitmap() const;
  QPoint OffsetInForm() const;
  void StartDrag(const QPoint& globalPress);

  QWidget* OwnerForm;
  bool IsActive = false;
  int Caption = 0;
  bool MoveAlways = true;
  bool SavedFrame;
  bool HoldsRegion = false;
  bool Designing = false;
  TShapeState Shape = TShapeState::Plain;
  platform::TWindowDrag Drag;
};
