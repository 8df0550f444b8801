#pragma once

#include <QLabel>

namespace zelvio {

// A label of plain text that shows as much of its text as fits and marks a cut with "…". The text itself stays
// whole: text() gives all of it and the size hint asks for all of it.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // What the label shows at its present width.
    [[nodiscard]] QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zelvio
