#pragma once

#include <QDialog>

class QHideEvent;
class QKeyEvent;
class QShowEvent;

// A dialog that is shown modelessly and refilled from the model each time it opens.
// Escape does not close it, as it would a QDialog: only its own buttons and close box do.
// Wherever it is placed, it opens on the screen.
class TModelessDialog : public QDialog {
    Q_OBJECT
public:
    explicit TModelessDialog(QWidget* parent = nullptr);

    // Fills the dialog from the model; runs on every change from hidden to shown.
    virtual void FormShow() = 0;
    // Sets every text of the dialog in the current language; runs again on every change of
    // the language.
    virtual void RetranslateUi() = 0;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool open_ = false;
};
