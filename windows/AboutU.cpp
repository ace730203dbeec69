/*
 * Fills in the about box after its form is loaded, and answers its keys and clicks. The
 * constructor copies the form's control pointers, sets fonts and colours, then connects the
 * clicks; FormCreate puts in the title, icon and hints, and MakeAccessible runs last because it
 * reads those texts. The link labels and the pictures beside them share two handlers, which pass
 * the label's own text to ShellLaunch.
 */
#include "AboutU.h"

#include "UtilsU.h"
#include "ui_AboutU.h"

#include "platform/accessibility/Accessible.h"
#include "platform/application/Application.h"
#include "platform/controls/Bitmaps.h"
#include "platform/controls/Clicks.h"
#include "platform/controls/Looks.h"
#include "platform/windowing/DialogKind.h"
#include "platform/windowing/FormBorder.h"
#include "resources/PictureNames.h"

#include <QKeyEvent>

namespace {

const QColor clBlue(0, 0, 255);

// Labels take the size of their text: the left edge stays, or the right edge for right-aligned ones.
void FitToText(QLabel* label) {
  const QRect was = label->geometry();
  const QSize text = label->fontMetrics().size(Qt::TextSingleLine, label->text());
  // QRect::right() is the last column inside the label, hence the + 1. A right-aligned label at
  // 100, 50 wide, has right() 149; text 30 wide then starts at 120 and still ends at 149.
  const int left = label->alignment() & Qt::AlignRight ? was.right() + 1 - text.width() : was.left();
  label->setGeometry(left, was.top(), text.width(), text.height());
}

// This box shows its hints as tool tips, and the hint line has them too.
void SetShownHint(QWidget* widget, const QString& hint) {
  platform::SetHint(widget, hint);
  widget->setToolTip(hint);
}

} // namespace

// Defined here because the header only declares Ui::TAboutBox, and the unique_ptr needs the whole
// type to delete it.
TAboutBox::~TAboutBox() = default;

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner), Form(std::make_unique<Ui::TAboutBox>()) {
  Form->setupUi(this);
  const Ui::TAboutBox& f = *Form;
  lblShadow = f.lblShadow;
  lblProduct = f.lblProduct;
  ProgramIcon = f.ProgramIcon;
  lblVer = f.lblVer;
  lblBy = f.lblBy;
  gpBox = f.gpBox;
  imgEmail = f.imgEmail;
  imgWWW = f.imgWWW;
  lblEmail = f.lblEmail;
  lblWWW = f.lblWWW;
  memCredits = f.memCredits;
  btnOk = f.btnOk;
  platform::MakeFixedSize(this, size());
  platform::CentreOnDesktop(this);
  platform::SetLook(this, "Arial", 11);
  const QPalette colours = palette();
  platform::SetLook(lblShadow, "Arial", 19, colours.color(QPalette::Light));
  platform::SetLook(lblProduct, "Arial", 19, colours.color(QPalette::Highlight));
  platform::SetLook(gpBox, "Arial", 13, colours.color(QPalette::Highlight));
  platform::SetLook(memCredits, "Arial", 13, colours.color(QPalette::ButtonText));
  platform::SetLook(lblEmail, "Arial", 13, clBlue, true);
  platform::SetLook(lblWWW, "Arial", 13, clBlue, true);
  // Fitted only after SetLook, since the size is measured in the label's own font. lblProduct and
  // lblShadow get their text in FormCreate and are fitted there.
  for (QLabel* label : std::initializer_list<QLabel*>{lblBy, lblVer, lblEmail, lblWWW}) {
    FitToText(label);
  }

  imgEmail->setPixmap(platform::TransparentPicture(QLatin1String(pictures::Email), this));
  imgWWW->setPixmap(platform::TransparentPicture(QLatin1String(pictures::Web), this));
  btnOk->setIcon(platform::GlyphIcon(QLatin1String(pictures::Ok), 1));
  for (QWidget* link : std::initializer_list<QWidget*>{lblEmail, imgEmail, lblWWW, imgWWW}) {
    link->setCursor(Qt::PointingHandCursor);
  }

  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(lblEmail, &platform::Link::Click, this, platform::Guarded([this] { lblEmailClick(lblEmail); }));
  // A QLabel has no click signal, so the pictures go through OnClick to the same handler as the
  // link beside them.
  platform::OnClick(imgEmail, [this] { lblEmailClick(imgEmail); });
  connect(lblWWW, &platform::Link::Click, this, platform::Guarded([this] { lblWWWClick(lblWWW); }));
  platform::OnClick(imgWWW, [this] { lblWWWClick(imgWWW); });
  FormCreate();
  MakeAccessible();
}

void TAboutBox::MakeAccessible() {
  // The icon, the title's shadow and the pictures beside the links repeat what a reader already has.
  for (QWidget* decoration : std::initializer_list<QWidget*>{ProgramIcon, lblShadow, imgEmail, imgWWW}) {
    platform::LeaveOutOfTree(decoration);
  }
  platform::SetAccessible(memCredits, QStringLiteral("Postal address"));
  platform::DescribeByHints(this);
  // A reader says a dialog's description as it opens: the title and version, which it would not
  // otherwise say.
  platform::SetAccessible(this, windowTitle(), lblProduct->text().trimmed() + QStringLiteral(", ") + lblVer->text());
}

void TAboutBox::FormCreate() {
  // The size is in layout units: at a pixel ratio of 2 the icon may bring up to 64 x 64 device
  // pixels.
  ProgramIcon->setPixmap(QApplication::windowIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
  // The space at the end is for the labels; MakeAccessible trims it off before it adds the comma
  // and the version.
  const QString title = platform::Application::Title() + QLatin1Char(' ');
  for (QLabel* label : {lblProduct, lblShadow}) {
    label->setText(title);
    FitToText(label);
  }
  SetShownHint(lblEmail, QStringLiteral("email"));
  SetShownHint(imgEmail, QStringLiteral("email"));
  SetShownHint(lblWWW, QStringLiteral("Visit the Pellinor Home Page"));
  SetShownHint(imgWWW, QStringLiteral("Visit the Pellinor Home Page"));
}

void TAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs at each showing, so OK has the focus again if the box is shown a second time.
  platform::Guard([this] { FormShow(); });
}

void TAboutBox::FormShow() { btnOk->setFocus(); }

void TAboutBox::keyPressEvent(QKeyEvent* event) {
  // OK is also the cancel button: Escape presses it.
  if (event->key() == Qt::Key_Escape) {
    // The click reaches accept(), so Escape ends the dialog as Accepted, where QDialog's own
    // handling would reject it.
    btnOk->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

// The visible text is the address itself, so the label must hold nothing but the address. The web
// label's text is launched just as it stands, with no prefix added.
void TAboutBox::lblEmailClick(QObject*) { ShellLaunch(QStringLiteral("mailto:") + lblEmail->text()); }

void TAboutBox::lblWWWClick(QObject*) { ShellLaunch(lblWWW->text()); }
