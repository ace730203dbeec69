#include "ZKShapedForm.h"

#include "platform/application/Application.h"
#include "platform/controls/Bitmaps.h"
#include "platform/windowing/FormBorder.h"

#include <QMouseEvent>
#include <QPicture>
#include <QRegion>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

QWidget* FormOf(QWidget* parent) {
  if (!parent) {
    throw std::invalid_argument("Invalid class typecast");
  }
  return parent->window();
}

// The rectangles of an outline as a region wants them: rows that repeat the runs of the row above
// join it in one band.
std::vector<QRect> Bands(std::span<const components::TOutlineRect> rects) {
  std::vector<QRect> bands;
  bands.reserve(rects.size());
  std::size_t bandStart = 0; // first rectangle of the band the last row belongs to
  for (std::size_t rowStart = 0; rowStart < rects.size();) {
    std::size_t rowEnd = rowStart;
    while (rowEnd < rects.size() && rects[rowEnd].Top == rects[rowStart].Top) {
      ++rowEnd;
    }
    const std::size_t runs = rowEnd - rowStart;
    const bool continues = bands.size() - bandStart == runs && !bands.empty() &&
                           bands[bandStart].bottom() + 1 == rects[rowStart].Top &&
                           std::equal(rects.begin() + static_cast<std::ptrdiff_t>(rowStart),
                                      rects.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                                      bands.begin() + static_cast<std::ptrdiff_t>(bandStart),
                                      [](const components::TOutlineRect& rect, const QRect& band) {
                                        return rect.Left == band.left() && rect.Right == band.right() + 1;
                                      });
    if (continues) {
      for (std::size_t i = bandStart; i < bands.size(); ++i) {
        bands[i].setBottom(rects[rowStart].Bottom - 1);
      }
    } else {
      bandStart = bands.size();
      for (std::size_t i = rowStart; i < rowEnd; ++i) {
        bands.emplace_back(QPoint(rects[i].Left, rects[i].Top), QPoint(rects[i].Right - 1, rects[i].Bottom - 1));
      }
    }
    rowStart = rowEnd;
  }
  return bands;
}

// A pixel's colour as the program's colours are written: red in the low byte.
int ColourValue(QRgb pixel) { return qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16; }

} // namespace

TZKShapedForm::TZKShapedForm(QWidget* parent)
    : QLabel(parent), OwnerForm(FormOf(parent)), SavedFrame(platform::HasFrame(OwnerForm)) {
  resize(105, 105);
}

void TZKShapedForm::SetActive(bool active) {
  IsActive = active;
  if (Designing) {
    return;
  }
  if (active) {
    ApplyShape();
  } else {
    RemoveShape();
  }
}

QImage TZKShapedForm::Bitmap() const {
  if (pixmap().isNull()) {
    throw std::runtime_error("The picture holds no bitmap to read pixels from");
  }
  // A picture enlarged for the screen is read at its own size.
  return platform::PictureOf(pixmap());
}

QPoint TZKShapedForm::OffsetInForm() const {
  QPoint offset = pos();
  for (const QWidget* enclosing = parentWidget(); enclosing && !enclosing->isWindow();
       enclosing = enclosing->parentWidget()) {
    offset += enclosing->pos();
  }
  return offset;
}

void TZKShapedForm::ApplyShape() {
  SavedFrame = platform::HasFrame(OwnerForm);
  if (pixmap().isNull() && picture().isNull()) {
    return;
  }
  platform::SetFrame(OwnerForm, false);
  const QImage image = Bitmap();
  resize(image.size());
  const QPoint offset = OffsetInForm();
  components::TOutlineStore store;
  components::ScanOutline(
      image.width(), image.height(), [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFFU; }, offset.x(),
      offset.y(), store);
  ClearShape();
  Shape = TShapeState::Shaped;
  if (store.Overflowed() || store.Stored().empty()) {
    return;
  }
  const std::vector<QRect> bands = Bands(store.Stored());
  QRegion region;
  region.setRects(bands.data(), static_cast<int>(bands.size()));
  OwnerForm->setMask(region);
  HoldsRegion = true;
  if (!platform::MaskCutsWindow()) {
    // The region bounds only where the form takes the mouse: the picture leaves everything outside
    // the same outline unpainted, on a form that paints no background of its own.
    setMask(region.translated(-offset));
    platform::SetSeeThrough(OwnerForm, true);
  }
}

void TZKShapedForm::ClearShape() {
  if (HoldsRegion) {
    OwnerForm->clearMask();
    clearMask();
    platform::SetSeeThrough(OwnerForm, false);
    HoldsRegion = false;
  }
}

void TZKShapedForm::RemoveShape() {
  ClearShape();
  const QSize outer = OwnerForm->frameGeometry().size();
  OwnerForm->setMask(QRegion(0, 0, outer.width(), outer.height()));
  HoldsRegion = true;
  if (platform::HasFrame(OwnerForm) != SavedFrame) {
    // The form's window comes back with its frame and without a region.
    platform::SetFrame(OwnerForm, SavedFrame);
    HoldsRegion = false;
  }
  Shape = TShapeState::Restored;
}

void TZKShapedForm::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (event->button() != Qt::LeftButton || !IsActive) {
    return;
  }
  platform::Guard([&] {
    const QImage image = Bitmap();
    const QPoint at = event->position().toPoint();
    const bool onCaption = image.valid(at) && ColourValue(image.pixel(at)) == Caption;
    if (onCaption || MoveAlways) {
      StartDrag(event->globalPosition().toPoint());
    }
  });
}

void TZKShapedForm::StartDrag(const QPoint& globalPress) { Drag.Start(OwnerForm, globalPress); }

void TZKShapedForm::mouseMoveEvent(QMouseEvent* event) {
  QLabel::mouseMoveEvent(event);
  Drag.Follow(event->globalPosition().toPoint());
}

void TZKShapedForm::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) {
    Drag.End();
  }
}
