#pragma once

#include <QWidget>

#include <vector>

namespace zelvio {

// The ring around the window's control that has the keyboard focus, drawn over the skin, which has no picture for
// focus. It shows only while the focus came by the keyboard (Tab, Shift+Tab): a click or a focus given by the
// program leaves no ring. It lies over the whole window and lets the mouse through.
class FocusRing final : public QWidget
{
    Q_OBJECT
public:
    explicit FocusRing(QWidget* window);

    // A control that takes the focus by Tab; its ring encloses `alongWith` too when given (the knob with its track).
    void watch(QWidget& control, const QWidget* alongWith = nullptr);
    // Where the ring is drawn, in the window's coordinates; empty while none shows.
    [[nodiscard]] QRect ringRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Watched
    {
        QWidget* control;
        const QWidget* alongWith;
    };
    void showFor(const QWidget* control, bool byKeyboard);

    std::vector<Watched> m_watched;
    const QWidget* m_target = nullptr;
    bool m_byKeyboard = false;
};

} // namespace zelvio
