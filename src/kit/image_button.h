#pragma once
// A borderless button that shows an image and carries an integer tag (a command id). A
// template image is drawn in the text colour; while pressed the button shows its alternate
// image (the image in white); disabled, it is drawn faintly.

#include <QAbstractButton>
#include <QImage>
#include <QString>

class ImageButton : public QAbstractButton {
public:
    explicit ImageButton(QWidget* parent = nullptr);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // The image and its name (the name is what the button was last given, for callers
    // that must tell images apart); the alternate image becomes the image in white.
    void setImage(const QImage& image, const QString& name);
    const QImage& image() const { return m_image; }
    const QString& imageName() const { return m_imageName; }
    const QImage& alternateImage() const { return m_alternate; }
    // Template images take the text colour of the palette.
    void setTemplate(bool on);
    bool isTemplate() const { return m_template; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws the image in the rectangle; subclasses draw a background first.
    void drawImage(QPainter& painter);

private:
    int m_tag = 0;
    QImage m_image;
    QImage m_alternate;
    QString m_imageName;
    bool m_template = false;
};
