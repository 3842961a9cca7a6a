#pragma once
// GamesFilterReadout: the counter beside the games search field. An unfiltered list shows
// its total in the regular font; a filtered one shows the games left, in bold. The
// accessible name reads the counts with the word for games.

#include <QString>

#include "kit/nsui_view.h"

class NSUILabel;

class GamesFilterReadout : public NSUIView {
public:
    static constexpr double kFontSize = 13;
    static constexpr int kMinLabelWidth = 40;

    explicit GamesFilterReadout(const QRect& frame, QWidget* parent = nullptr);

    void setNumAccepted(int accepted, int total);
    // The width that shows the shown count whole, the gap on its left included; at least
    // kMinLabelWidth.
    int preferredWidth() const;
    int numAccepted() const { return m_numAccepted; }
    int numTotal() const { return m_numTotal; }
    bool showTotalOnly() const { return m_showTotalOnly; }
    NSUILabel* labelAccepted() const { return m_labelAccepted; }
    void setLabelAccepted(NSUILabel* label) { m_labelAccepted = label; }
    NSUILabel* labelTotal() const { return m_labelTotal; }
    void setLabelTotal(NSUILabel* label) { m_labelTotal = label; }

    void setupAllConstraints();
    // The frames without the constraint form (nothing sends it).
    void manualLayoutSubviews();

protected:
    void layoutSubviews() override;

private:
    int m_numAccepted = 0;
    int m_numTotal = 0;
    bool m_showTotalOnly = true;
    NSUILabel* m_labelAccepted = nullptr;
    NSUILabel* m_labelTotal = nullptr;
};
