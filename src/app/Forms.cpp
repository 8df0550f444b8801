/*
 * Builds the program's forms in one fixed order.
 */
#include "app/Forms.h"

#include "app/KantovarForm.h"
#include "catalogue/AddRadioForm.h"
#include "catalogue/SelectForm.h"
#include "dialogs/AboutForm.h"
#include "dialogs/SettingsForm.h"
#include "player/ComponentForm.h"

namespace zelvio {

Forms::Forms(const Platform& platform)
    : m_platform(platform)
{
    // The main window gets a Forms whose other pointers are still null, so its constructor must
    // not ask for the other forms.
    m_kantovar = std::make_unique<TKantovarForm>(*this);
    m_select = std::make_unique<TSelectForm>(*this);
    m_component = std::make_unique<TComponentForm>(m_platform.createPlayer());
    m_about = std::make_unique<TOAplikaci>(*this);
    m_addRadio = std::make_unique<TAddRadioForm>(*this);
    m_settings = std::make_unique<TSettingsForm>(*this);
}

Forms::~Forms() = default;

} // namespace zelvio
