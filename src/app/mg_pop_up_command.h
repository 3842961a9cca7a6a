#pragma once
// MgPopUpCommand: a pop-up button of the new-game sheet, bound to one of six command ids.
// It fills itself with the items of its id, selects the stored value, and later writes
// the chosen item back into the new-game options, partly through commands.

#include <QComboBox>
#include <QString>

class MgPopUpCommand : public QComboBox {
public:
    // The command ids; all but the board size double as the text ids of the labels.
    static constexpr int kBlackPlayer = 35;
    static constexpr int kWhitePlayer = 36;
    static constexpr int kBoardSize = 39;
    static constexpr int kHandicap = 40;
    static constexpr int kTimeSetting = 3395;
    static constexpr int kRules = 3405;

    explicit MgPopUpCommand(QWidget* parent = nullptr);

    // "  n x n" (two leading blanks) up to 9, "n x n" above.
    static QString stringForBoardSize(long size);
    // 0.5 for every handicap but 0; for 0 the even-game komi option.
    static double komiForHandicap(long handicap);
    // 0, 4, 3, 1 for the indices 0 to 3; 3 above.
    static int rulesAtIndex(long index);
    // The title of a time preset for the board size: its name and its three numbers.
    static QString stringForTimePreset(int boardSize, int preset);

    // An item for each GTP engine slot that holds an engine with a name.
    void addGTPPlayers();
    // Fills the pop-up for the id and selects the stored value; other ids add nothing.
    void addItemsForCmd(int commandId);
    // Stores the selection for the id; other ids store nothing, and neither does a pop-up
    // with no item selected.
    void saveOptionsForCmd(int commandId);
    // The time items titled for another board size; the selected index stays.
    void retitleTimeItemsForBoardSize(int boardSize);
};
