/*
 * Test double whose setters each overwrite one public string for the test to read back; earlier
 * texts are lost, and a string stays null until its setter is first given a text.
 */
#pragma once

#include "player/StatusView.h"

namespace zelvio::testing {

// Keeps the last text given to every element.
class FakeStatusView final : public StatusView
{
public:
    void setTopLabel(const QString& text) override { top = text; }
    void setInfoLabel(const QString& text) override { info = text; }
    void setStatusLabel(const QString& text) override { status = text; }
    void setTimeLabel(const QString& text) override { time = text; }
    void setCaption(const QString& text) override { caption = text; }
    void setTrayHint(const QString& text) override { trayHint = text; }

    QString top, info, status, time, caption, trayHint;
};

} // namespace zelvio::testing
