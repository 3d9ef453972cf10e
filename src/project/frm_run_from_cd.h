#pragma once

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace storyloom {

// The window that asks the player to insert a disc and to choose the drive
// it is in. OK keeps the chosen letter in the setting "DriveLetter" once the
// drive can be read; Cancel stops the game. It has no title bar and is moved
// by dragging it.
class frmRunFromCD : public QDialog {
public:
    explicit frmRunFromCD(QWidget* parent = nullptr);

    // The request (set by whoever shows the window).
    QLabel* lblMessage;
    QLabel* lblDrive;
    // The drives, one line each ("E:\ (CD-Rom Drive) /media/disc"); editable.
    QComboBox* Combo1;
    QPushButton* Command3; // OK
    QPushButton* Command4; // Cancel
    QFrame* Frame1;

    // Grows the window to the lines its message takes, centred again.
    void FitToMessage();

    void Command3_Click();
    void Command4_Click();

    // Closing the window any other way (Esc, the window manager) cancels.
    void reject() override;

private:
    void Form_Load();
    void FillDriveList();
};

} // namespace storyloom
