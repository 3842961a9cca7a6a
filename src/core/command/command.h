#pragma once
// Command: one user action. Menus, toolbars, panels, keys, board clicks and links build a
// command, hand it to UserInterface::Perform and delete it afterwards; the same object,
// built afresh, answers whether its item is enabled and checked and what its title is.
// A command keeps no state between uses and has no undo of its own.
//
// Builders go through UserInterface::Perform, IsEnabled and IsChecked, which add the
// flag tests, the auto-replay and solve-mode handling, the refresh and the error
// reports; they never call Perform, IsEnabled or IsChecked of a command themselves.

#include <cstdint>
#include <memory>

class GamesTab;
class String8;
class UserInterface;

// The flags word read by the user interface.
constexpr uint32_t kUpdatesGamesList = 0x04;  // re-filter and refresh the tab's list afterwards
constexpr uint32_t kWorksWithoutGame = 0x08;  // may run with no tab or no current node
constexpr uint32_t kAsksEnabled = 0x20;       // the command's IsEnabled decides
constexpr uint32_t kAsksChecked = 0x40;       // the command's IsChecked decides
// Set by the command factory on a command whose point comes from the context point
// while none is set: such a command would act at point -1, so it is disabled and
// unchecked whatever its own answers are.
constexpr uint32_t kLacksContextPoint = 0x1000;

class Command {
public:
    // The interface is the tab's, or the default user interface without a tab.
    Command(GamesTab* tab, uint32_t flags);
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    virtual ~Command();

    // ----- Virtual operations, in slot order -----
    // After every Perform that returned: pending game-row notices of the file store, the
    // tab's record refreshed, the current node shown.
    virtual void UpdateViews();
    // The action itself; true when it did its work.
    virtual bool Perform() = 0;
    // Asked only with kAsksEnabled.
    virtual bool IsEnabled();
    // Asked only with kAsksChecked.
    virtual bool IsChecked();
    // False: performing the command stops a running auto replay.
    virtual bool KeepsAutoReplay() const;
    // Called before Perform while the tab is solving, with the tab's browsing flag;
    // clears it so that the program answers moves again.
    virtual void PrepareTab(bool* browsing);
    // Concrete classes assign their class name; the text is left alone here.
    virtual void GetName(String8& name) const;
    // Classes with a changing title write it; shortForm asks for the title alone.
    virtual void GetText(bool shortForm, String8& text) const;
    // Whether performing the command would change the position of the tab's game or whose
    // turn it is (a stone, a move taken back or inserted, the colour to play, the tree
    // along the game), or leave a game in play with its clock running and nobody to move.
    // While a game against the computer runs, such a command waits until the game is
    // paused or over: UserInterface::IsEnabled refuses it. False here.
    virtual bool ChangesGameInPlay() const;
    // Whether performing the command would exchange Black and White in the tab's game: in a
    // game against the computer, running, paused or over, the computer's stones would
    // become the user's and the user's the computer's, so UserInterface::IsEnabled refuses
    // it there. False here.
    virtual bool SwapsColors() const;

    UserInterface* Interface() const { return m_interface; }
    GamesTab* Tab() const { return m_tab; }
    uint32_t Flags() const { return m_flags; }
    void AddFlags(uint32_t flags) { m_flags |= flags; }

protected:
    UserInterface* m_interface;  // not owned
    GamesTab* m_tab;             // not owned; null for commands of the application
    uint32_t m_flags;
};

// Two commands run one after the other, each through its own user interface so that
// each gets its own enable test, refresh and error report.
class Command2 : public Command {
public:
    // Takes both over; the interface and tab come from first, the flags from both.
    Command2(std::unique_ptr<Command> first, std::unique_ptr<Command> second);
    ~Command2() override;

    // The second runs only when the first answered true; answers the second's answer.
    bool Perform() override;
    bool IsEnabled() override;
    bool IsChecked() override;
    // When either part would.
    bool ChangesGameInPlay() const override;
    bool SwapsColors() const override;
    // "first & second".
    void GetName(String8& name) const override;

    Command* First() const { return m_first.get(); }
    Command* Second() const { return m_second.get(); }

private:
    std::unique_ptr<Command> m_first;
    std::unique_ptr<Command> m_second;
};
