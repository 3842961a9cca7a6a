#pragma once
// ReplayBar: the strip of controls along the board of a document window: the tools button
// that opens the tools panel, a slider through the moves of the current line, the speed of
// auto replay, the matching statistics, and the command buttons of which only those that
// suit the games tab's mode are shown (where, is LayoutReplayBar's). It keeps the tab's
// mode as flags, recomputed at every new current node, and lays itself out again when
// they change. Main thread only.

#include <QPointer>
#include <QString>
#include <functional>

#include "app/control_action_target.h"
#include "app/replay_bar_layout.h"
#include "kit/nsui_view.h"

class GamesTab;
class ImageButton;
class KovaldiDocument;
class MatchingStatsView;
class NSUILabel;
class Node;
class QPushButton;
class QSlider;
class ToolsPanel;

class ReplayBar : public NSUIView, public ControlActionTarget {
public:
    // The slider's integer steps stand for 0..1.
    static constexpr int kSliderSteps = 100000;

    ReplayBar(const QRect& frame, int iconSize, KovaldiDocument* document, QWidget* parent = nullptr);
    ~ReplayBar() override;

    ImageButton* newButtonForCmd(int cmdID);
    QPushButton* newToolsButton(int cmdID);
    // A plain image button whose click goes to the action (the bar's superview's); no
    // control of the bar is made this way.
    ImageButton* newButtonWithImageNamed(const QString& name, std::function<void()> action);

    // Performs the command of the sender's tag for the tab, then closes the popover.
    void controlAction(QObject* sender) override;
    // Goes to the node at the slider's position.
    void sliderAction();
    // Opens the tools panel, or closes it when it is open.
    void toolsAction(QWidget* sender);
    void autoPlayAction();
    bool performAction() const { return false; }
    bool dismissPopoverAnimated(bool animated);

    // A new current node; null node or tab are ignored. fromSlider skips the images.
    void setNode(Node* node, GamesTab* tab, bool fromSlider);
    void refreshForGameMode();
    void refreshState() { refreshForGameMode(); }
    void setRecordingGame(bool on);
    void setPlayingGame(bool on);
    void clearNode() { m_pNode = nullptr; }
    // Before the tab goes: the bar forgets it and its node, and a shown tools panel
    // serving it is left without a tab.
    void detachFromTab();
    void refreshForFocusOnBoard(bool onBoard);
    void refreshAfterWindowGetsFocus() { switchToolsPanel(); }
    void windowWillClose();
    ToolsPanel* currentToolsPanel() const;
    void refreshToolsPanel();
    void switchToolsPanel();
    QPushButton* getToolsButton() const { return m_toolsButton; }
    QRect getToolsButtonRect() const;

    bool canDeleteLastMove() const;
    bool canGoToNext() const;
    bool canGoToPrevious() const;
    bool canGoToSibling() const;
    void enableControls();
    void updateImageOfButton(ImageButton* button);
    void makeControlsMoreAccessible();
    // The slider's position at the node: its place in the main line, or in its variation.
    static float sliderFractionAtNode(const Node* node);
    // The node the slider's position stands for, from the node shown.
    static Node* nodeAtSliderFraction(Node* node, float fraction);
    static bool atLeastTwoMovesAtNode(const Node* node);
    // The seconds per move the speed label shows for a speed option in milliseconds.
    static QString speedText(int milliseconds);

    void startActivityIndicatorInHint();
    void startActivityIndicatorInScore();
    void stopActivityIndicatorInHint() {}
    void stopActivityIndicatorInScore() {}

    bool isCompactWidth() const override;
    // The flags the layout reads.
    ReplayBarFlags layoutFlags() const;

    // The controls, for the document window and its tests.
    QWidget* control(ReplayBarControl which) const;
    ImageButton* button(ReplayBarControl which) const;
    QSlider* slider() const { return m_slider; }
    NSUILabel* autoReplaySpeed() const { return m_autoReplaySpeed; }
    MatchingStatsView* matchingStatsView() const { return m_matchingStatsView; }
    Node* node() const { return m_pNode; }
    GamesTab* gamesTab() const { return m_gamesTab; }
    bool showDeleteLast() const { return m_fShowDeleteLast; }
    bool recordingGame() const { return m_fRecordingGame; }
    bool autoReplayView() const { return m_fAutoReplayView; }
    bool canDeleteLastMoveFlag() const { return m_fCanDeleteLastMove; }
    bool hasBranches() const { return m_hasBranches; }
    QRect rRightMostButton() const { return m_rRightMostButton; }

    void layoutSubviews() override;

private:
    void requestLayoutIf(bool changed);
    void applyFrame(QWidget* control, const QRect& frame, bool hidden);

    ImageButton* m_buttons[kRbControlCount] = {};
    QPushButton* m_toolsButton = nullptr;
    QSlider* m_slider = nullptr;
    MatchingStatsView* m_matchingStatsView = nullptr;
    NSUILabel* m_autoReplaySpeed = nullptr;
    Node* m_pNode = nullptr;
    GamesTab* m_gamesTab = nullptr;
    QPointer<KovaldiDocument> m_document;
    bool m_fShowDeleteLast = false;
    bool m_fRecordingGame = false;
    bool m_fPlayingGame = false;
    bool m_fReplayingGame = false;
    bool m_fScoringGame = false;
    bool m_fEditingGame = false;
    bool m_fSolvingProblem = false;
    bool m_fAutoReplayView = false;
    bool m_fShowSibling = false;
    bool m_fWasOnMain = true;
    bool m_fCanDeleteLastMove = false;
    bool m_guessingMoves = false;
    bool m_markupMode = false;
    bool m_matchingMode = false;
    bool m_inMatchingTab = false;
    bool m_hasBranches = false;
    QRect m_rRightMostButton;
    QWidget* m_rightMostButton = nullptr;
    bool m_animateInRightMostButton = false;
    bool m_isAnimatingScore = false;
    bool m_isAnimatingHint = false;
    int m_sliderTint = 0;
};
