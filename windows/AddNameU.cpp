#include "AddNameU.h"

#include "ui_AddNameU.h"

#include "files/StoredText.h"
#include "platform/accessibility/Accessible.h"
#include "platform/application/AnsiText.h"
#include "platform/application/Application.h"
#include "platform/controls/Bitmaps.h"
#include "platform/controls/Keys.h"
#include "platform/controls/Looks.h"
#include "platform/windowing/DialogKind.h"
#include "platform/windowing/FormBorder.h"
#include "resources/PictureNames.h"

#include <QCloseEvent>
#include <QKeyEvent>

TfrmName::TfrmName(QWidget* owner) : QDialog(owner), Form(std::make_unique<Ui::TfrmName>()) {
  Form->setupUi(this);
  ZKShapedForm1 = Form->ZKShapedForm1;
  SpeedButton1 = Form->SpeedButton1;
  txtName = Form->txtName;
  platform::SetLook(this, "MS Sans Serif", 11);
  // The form fits its picture, and stands on its own in the middle of the desktop.
  platform::MakeFixedSize(this, ZKShapedForm1->size());
  platform::KeepUnattached(this);
  // The picture drawn in whole device pixels on a scaled screen, as the outline was cut.
  ZKShapedForm1->setPixmap(platform::DevicePixmap(platform::LoadPicture(QLatin1String(pictures::NameDialog)), this));
  platform::CentreOnDesktop(this);
  SpeedButton1->setIcon(platform::GlyphIcon(QLatin1String(pictures::Close), 1));
  txtName->setMaxLength(static_cast<int>(files::NameCapacity));
  txtName->setValidator(new platform::AnsiValidator(txtName));
  txtName->setFocus();
  // The prompt and the title band are pixels of the picture: a reader gets the prompt as the name box's
  // name, and the picture itself is left out.
  platform::SetAccessible(txtName, QStringLiteral("Please type your name:"));
  platform::SetAccessible(SpeedButton1, QStringLiteral("Close"));
  platform::LeaveOutOfTree(ZKShapedForm1);

  connect(SpeedButton1, &QToolButton::clicked, this, platform::Guarded([this] { SpeedButton1Click(SpeedButton1); }));
  platform::OnKeyPress(txtName, [this](QChar& Key) { txtNameKeyPress(txtName, Key); });
}

TfrmName::~TfrmName() = default;

void TfrmName::txtNameKeyPress(QObject*, QChar& Key) {
  if (Key == platform::EnterCharacter) {
    Key = platform::NoCharacter;
    close();
  }
}

void TfrmName::SpeedButton1Click(QObject*) { close(); }

void TfrmName::FormCloseQuery(bool&) {
  AddNameU::PlayerName = platform::ToAnsi(txtName->text()).substr(0, files::NameCapacity);
}

void TfrmName::closeEvent(QCloseEvent* event) {
  bool CanClose = true;
  platform::Guard([&] { FormCloseQuery(CanClose); });
  if (CanClose) {
    QDialog::closeEvent(event);
  } else {
    event->ignore();
  }
}

void TfrmName::keyPressEvent(QKeyEvent* event) {
  // The dialog has no way out without the name: Escape is not a cancel here.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
