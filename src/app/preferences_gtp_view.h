#pragma once
// PreferencesGTPView: the "GTP" pane of the preferences window. A table of the external
// engines stored in the ten slots (name, executable, options, test status), buttons to
// add an engine (its executable chosen in an open panel) and to remove the selected one,
// in-place editing of names and options, and a pop-up for the engine that gives hints.
// Every change goes to the settings at once; there is no OK or Cancel.
//
// Engines are launched only off the main thread: a test of a silent or slow engine never
// holds the window. Tests take a copy of the entries they test and hand their results
// back to the main thread, which alone changes the lists the table reads; a result is
// kept only when the slot still holds the entry that was tested.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include "core/gtp/gtp_engines.h"

class QAbstractTableModel;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;

class PreferencesGTPView : public QWidget {
public:
    explicit PreferencesGTPView(const QRect& frame, QWidget* parent = nullptr);
    ~PreferencesGTPView() override;

    // ----- Actions -----
    void plusAction();
    void minusAction();
    // Has no effect; its button is never shown.
    void editAction() {}
    void hintEngineAction();

    // ----- Data source -----
    int numberOfRowsInTableView() const;
    // The text of a cell by the column's identifier; the empty text beyond the rows, no
    // value for an unknown identifier.
    QVariant tableViewObjectValue(const QString& columnIdentifier, int row) const;
    bool tableViewShouldEditTableColumn(const QString& columnIdentifier, int row) const;
    // The end of an edit: "Name" and "Options" are saved to the row's slot and the engine
    // is tested again; always ends the edit.
    bool controlTextShouldEndEditing(const QString& columnIdentifier, int row, const QString& text);

    // ----- The pane's own operations -----
    void addTableColumns();
    void fillHintPopUp();
    // Rebuilds the lists from the settings; with test, every entry is tested first (on
    // the calling thread: no caller passes it).
    void loadEngines(bool test);
    // Tests the slot's engine off the main thread; its status goes to the row that then
    // shows the slot, and an empty name is filled and saved.
    void testEngineOfRow(int slot, int row);
    // Tests every listed engine, one after another, off the main thread; then the table
    // and the hint pop-up are reloaded.
    void testAllEngines();
    void setupConstraints();

    // ----- Parts, for the window and tests -----
    QTableView* gtpTable() const { return m_gtpTable; }
    QComboBox* hintButton() const { return m_hintButton; }
    QLabel* labelView() const { return m_labelView; }
    QLabel* hintLabel() const { return m_hintLabel; }
    QPushButton* plusButton() const { return m_plusButton; }
    QPushButton* minusButton() const { return m_minusButton; }
    QPushButton* blankButton() const { return m_blankButton; }
    QPushButton* editButton() const { return m_editButton; }
    const QVector<int>& engineIndex() const { return m_engineIndex; }
    const QStringList& gtpStatus() const { return m_gtpStatus; }
    const QStringList& gtpEngines() const { return m_gtpEngines; }
    // The identifiers of the table's columns in their order.
    static const QStringList& columnIdentifiers();
    // Runs still testing engines (any pane); the count falls as their results arrive.
    static int runningTests();
    // Waits until every test run has handed back its results (tests and shut-down).
    static void waitForEngineTests();

private:
    struct Tested {
        int slot;
        GTPEngineData engine;  // as loaded, status and maybe name filled by the test
        std::string testedName;
    };
    // Copies the slots' entries, tests them on a worker, and hands each back.
    void startTests(const QVector<int>& wanted, bool reloadAtEnd);
    // On the main thread: the result goes to the row showing the slot, when the slot
    // still holds what was tested.
    void applyTestResult(const Tested& result);
    void reloadTable();

    QLabel* m_labelView = nullptr;
    QTableView* m_gtpTable = nullptr;
    QAbstractTableModel* m_model = nullptr;
    QFrame* m_box = nullptr;
    QPushButton* m_plusButton = nullptr;
    QPushButton* m_minusButton = nullptr;
    QPushButton* m_editButton = nullptr;  // never added to the pane
    QPushButton* m_blankButton = nullptr;
    QLabel* m_hintLabel = nullptr;
    QComboBox* m_hintButton = nullptr;
    QVector<int> m_engineIndex;
    QStringList m_gtpEngines;
    QStringList m_gtpExecutables;
    QStringList m_gtpOptions;
    QStringList m_gtpStatus;
};

// The options a new engine gets from its executable's path: "--mode gtp" unless the path
// names "leela" (any case) without "gnu", which gets "-gq".
QString DefaultOptionsForExecutable(const QString& path);
