#pragma once
// A text field (a label of the kit) with the layout rule every text field follows: a field
// that wraps its text takes its current width as the widest its text may be laid out, so
// it reports, and takes, the height that fits that width.

#include <QLabel>

class KitTextField : public QLabel {
public:
    explicit KitTextField(const QString& text = QString(), QWidget* parent = nullptr);

    // 0: none; the text is measured on one line or at the label's own width.
    double preferredMaxLayoutWidth() const { return m_preferredMaxLayoutWidth; }
    void setPreferredMaxLayoutWidth(double width);
    // A wrapping field: the width of its frame becomes the preferred maximum; then the
    // height follows the text at that width. A field that does not wrap keeps its value.
    void layout();
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double m_preferredMaxLayoutWidth = 0;
};
