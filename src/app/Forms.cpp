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
    m_kantovar = std::make_unique<TKantovarForm>(*this);
    m_select = std::make_unique<TSelectForm>(m_kantovar.get());
    m_component = std::make_unique<TComponentForm>(m_platform.createPlayer());
    m_about = std::make_unique<TOAplikaci>(m_kantovar.get());
    m_addRadio = std::make_unique<TAddRadioForm>(m_kantovar.get());
    m_settings = std::make_unique<TSettingsForm>(m_kantovar.get());
}

Forms::~Forms() = default;

} // namespace zelvio
