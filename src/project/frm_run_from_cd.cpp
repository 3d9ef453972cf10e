#include "project/frm_run_from_cd.h"

#include "core/game_flags.h"
#include "platform/dialogs.h"
#include "platform/display_device.h"
#include "platform/drives.h"
#include "platform/window_drag.h"
#include "project/interface_texts.h"
#include "project/multi_cd.h"
#include "project/project_information.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace storyloom {

namespace {

QString KindCaption(DriveType type) {
    switch (type) {
    case DriveType::Removable: return QStringLiteral("(Floppy Drive)");
    case DriveType::Fixed: return QStringLiteral("(Hard Drive)");
    case DriveType::Remote: return QStringLiteral("(Network Drive)");
    case DriveType::CdRom: return QStringLiteral("(CD-Rom Drive)");
    case DriveType::RamDisk: return QStringLiteral("(RAM Disk)");
    default: return {};
    }
}

// The drives a disc can be in are the letters A to V.
bool IsListedLetter(QChar letter) { return letter >= u'A' && letter <= u'V'; }

QString RootOf(QChar letter) { return QString(letter) + QStringLiteral(":\\"); }

// The drive answers when its root folder holds something: an empty folder
// is a drive without a disc.
bool RootCanBeListed(QChar letter) {
    const QString folder = Drives::Current().FolderOf(letter);
    if (folder.isEmpty()) return false;
    return !QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty();
}

} // namespace

frmRunFromCD::frmRunFromCD(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      lblMessage(new QLabel),
      lblDrive(new QLabel),
      Combo1(new QComboBox),
      Command3(new QPushButton),
      Command4(new QPushButton),
      Frame1(new QFrame) {
    // Known by their names to whoever drives the window (the autoplay mode).
    setObjectName(QStringLiteral("frmRunFromCD"));
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblDrive->setObjectName(QStringLiteral("lblDrive"));
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Command3->setObjectName(QStringLiteral("Command3"));
    Command4->setObjectName(QStringLiteral("Command4"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    lblMessage->setWordWrap(true);
    Combo1->setEditable(true);
    Command3->setDefault(true);

    auto* frameLayout = new QGridLayout(Frame1);
    frameLayout->addWidget(lblMessage, 0, 0, 1, 2);
    frameLayout->addWidget(lblDrive, 1, 0);
    frameLayout->addWidget(Combo1, 1, 1);
    frameLayout->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command3);
    buttons->addWidget(Command4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    setFixedWidth(420);

    connect(Command3, &QPushButton::clicked, this, &frmRunFromCD::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmRunFromCD::Command4_Click);
    DragWindowBy(*this, {this, Frame1, lblDrive, lblMessage});
    Form_Load();
}

void frmRunFromCD::Form_Load() {
    lblDrive->setText(UiTexts(37));
    Command3->setText(QStringLiteral("OK"));
    Command4->setText(UiTexts(11));
    FillDriveList();
    adjustSize();
    CenterOnScreen(*this);
}

void frmRunFromCD::FillDriveList() {
    QString offered;
    for (const Drive& drive : Drives::Current().List()) {
        const QString kind = KindCaption(drive.type);
        if (!IsListedLetter(drive.letter) || kind.isEmpty()) continue;
        // The folder too: on this system a letter is only a name for it.
        Combo1->addItem(RootOf(drive.letter) + u' ' + kind + u' ' + QDir::toNativeSeparators(drive.folder));
        // The last CD-ROM drive is the one offered.
        if (drive.type == DriveType::CdRom) offered = RootOf(drive.letter);
    }
    Combo1->setEditText(offered);
}

void frmRunFromCD::FitToMessage() {
    // A wrapping label does not tell the layout how tall it gets at the
    // window's fixed width, and a window not shown yet has not laid out its
    // children: work the label's width out from the window's.
    const QMargins outer = layout()->contentsMargins();
    const QMargins inner = Frame1->layout()->contentsMargins();
    const int labelWidth = width() - outer.left() - outer.right() - 2 * Frame1->frameWidth() - inner.left() -
                           inner.right();
    lblMessage->setMinimumHeight(lblMessage->heightForWidth(labelWidth));
    adjustSize();
    CenterOnScreen(*this);
}

void frmRunFromCD::Command3_Click() {
    const QString text = Combo1->currentText();
    const QString letter = text.left(1);
    if (!letter.isEmpty() && RootCanBeListed(letter[0])) {
        StoreDriveLetter(letter);
        accept();
        return;
    }
    ShowMessage(MsgIcon::Warning, MsgButtons::Ok, ProjectInfo().GameTitle, UiTexts(38));
}

void frmRunFromCD::Command4_Click() {
    GameFlags().GameStopped = true;
    QDialog::reject();
}

void frmRunFromCD::reject() { Command4_Click(); }

} // namespace storyloom
