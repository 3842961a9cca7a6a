#pragma once
// A controller that owns one view, made on first use. Popovers and floating panels show a
// controller's view; the controller decides what the view is by overriding loadView.

#include <QObject>
#include <QPointer>

class QWidget;

class KitViewController : public QObject {
public:
    explicit KitViewController(QObject* parent = nullptr);
    ~KitViewController() override;

    // The view, loaded when it is asked for the first time.
    QWidget* view();
    bool isViewLoaded() const { return !m_view.isNull(); }
    // Gives the controller its view; the controller deletes it with itself unless a
    // window has taken it over as its child.
    void setView(QWidget* view);

protected:
    // Makes the view and hands it to setView; the default is an empty view.
    virtual void loadView();

private:
    QPointer<QWidget> m_view;
};
