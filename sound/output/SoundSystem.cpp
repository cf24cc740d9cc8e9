/*
 * The members are built in their declared order: the output comes first, since both volumes ask it
 * whether it is open.
 */
#include "SoundSystem.h"

namespace kippamoo::sound::output {

SoundSystem::SoundSystem(QStringList soundFontCandidates, Repertoire repertoire)
    : m_effectsVolume(m_output.isOpen(), InitialEffectsVolume)
    , m_musicVolume(m_output.isOpen(), InitialMusicVolume)
    , m_effects(m_output, m_effectsVolume)
    , m_sequencer(m_output, m_musicVolume, std::move(soundFontCandidates), std::move(repertoire))
{
}

} // namespace kippamoo::sound::output
