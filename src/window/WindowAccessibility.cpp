#include "window/WindowAccessibility.h"

#include "skin/Control.h"
#include "window/MainWindow.h"
#include "window/VolumeKnob.h"

#include <QAccessibleWidget>
#include <QLabel>

#include <algorithm>

namespace zelvio {
namespace {

class VolumeKnobAccessible final : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit VolumeKnobAccessible(VolumeKnob* knob)
        : QAccessibleWidget(knob, QAccessible::Slider)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    [[nodiscard]] QVariant currentValue() const override { return knob()->value(); }
    void setCurrentValue(const QVariant& value) override { knob()->choose(std::clamp(value.toInt(), 0, 100)); }
    [[nodiscard]] QVariant maximumValue() const override { return 100; }
    [[nodiscard]] QVariant minimumValue() const override { return 0; }
    [[nodiscard]] QVariant minimumStepSize() const override { return 1; }

private:
    [[nodiscard]] VolumeKnob* knob() const { return static_cast<VolumeKnob*>(widget()); }
};

// The time label has a name of its own, so that its text, which changes every second, is not announced (Qt
// announces every new text of a label without one); a reader that asks still gets the time as its name.
class TimeLabelAccessible final : public QAccessibleWidget
{
public:
    explicit TimeLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* windowControlAccessible(const QString& className, QObject* object)
{
    // A plain widget is a client area to Qt; the player's frameless window is a window all the same.
    if (className == QLatin1String("zelvio::MainWindow"))
        return new QAccessibleWidget(static_cast<MainWindow*>(object), QAccessible::Window);
    if (className == QLatin1String("zelvio::VolumeKnob"))
        return new VolumeKnobAccessible(static_cast<VolumeKnob*>(object));
    auto* label = qobject_cast<QLabel*>(object);
    if (!label)
        return nullptr;
    if (label->objectName() == controlName(Control::TimeLabel))
        return new TimeLabelAccessible(label);
    // The window's body, by which it is dragged, says nothing: a filler without a name, as the window picture is.
    if (label->objectName() == controlName(Control::DragSurface))
        return new QAccessibleWidget(label, QAccessible::Client);
    return nullptr;
}

} // namespace

void installWindowAccessibility()
{
    QAccessible::installFactory(windowControlAccessible);
}

} // namespace zelvio
