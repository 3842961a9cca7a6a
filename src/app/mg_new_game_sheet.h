#pragma once
// MgNewGameSheet: the small window in which a new game is set up: who plays White and
// Black, board size, handicap with its komi, rules and time. Its pop-ups fill themselves
// from the new-game options and store the choices on OK; the caller starts the game on
// kContinue. It runs as a sheet on a document window (open) or modally (exec).

#include <QDialog>

class MgPopUpCommand;
class QLabel;
class QPushButton;

class MgNewGameSheet : public QDialog {
public:
    // The response codes of OK and Cancel.
    static constexpr int kContinue = -1002;
    static constexpr int kStop = -1000;

    // All callers pass 400 by 300 at the origin; the final size comes from the controls.
    explicit MgNewGameSheet(const QRect& contentRect, QWidget* parent = nullptr);

    QPushButton* createButtonWithID(int textId, void (MgNewGameSheet::*action)());
    // The text with ":" appended unless it already ends with one.
    QLabel* createLabelWithID(int textId);
    MgPopUpCommand* createPopupWithID(int textId);
    void addAllControls();
    void okAction();
    void cancelAction();

    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    MgPopUpCommand* whitePlayer() const { return m_whitePlayer; }
    MgPopUpCommand* blackPlayer() const { return m_blackPlayer; }
    MgPopUpCommand* boardSize() const { return m_boardSize; }
    MgPopUpCommand* handicap() const { return m_handicap; }
    MgPopUpCommand* rules() const { return m_rules; }
    MgPopUpCommand* time() const { return m_time; }
    QLabel* whiteLabel() const { return m_whiteLabel; }
    QLabel* blackLabel() const { return m_blackLabel; }
    QLabel* boardSizeLabel() const { return m_boardSizeLabel; }
    QLabel* handicapLabel() const { return m_handicapLabel; }
    QLabel* rulesLabel() const { return m_rulesLabel; }
    QLabel* timeLabel() const { return m_timeLabel; }

    // Escape and the window's own close end the sheet as Cancel does.
    void reject() override;

private:
    // The frames the visual formats give, and the window sized to fit them.
    void layOutControls();
    void boardSizeChosen();

    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLabel* m_whiteLabel = nullptr;
    MgPopUpCommand* m_whitePlayer = nullptr;
    QLabel* m_blackLabel = nullptr;
    MgPopUpCommand* m_blackPlayer = nullptr;
    QLabel* m_boardSizeLabel = nullptr;
    MgPopUpCommand* m_boardSize = nullptr;
    QLabel* m_handicapLabel = nullptr;
    MgPopUpCommand* m_handicap = nullptr;
    QLabel* m_rulesLabel = nullptr;
    MgPopUpCommand* m_rules = nullptr;
    QLabel* m_timeLabel = nullptr;
    MgPopUpCommand* m_time = nullptr;
};
