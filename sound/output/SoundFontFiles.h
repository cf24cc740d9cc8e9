#pragma once

#include <QString>

#include <memory>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace kippamoo::sound::output {

class SoundFontSubset;

// FluidSynth reads sound fonts through these file functions once they are
// installed on a synthesizer: a name given to a subset reads the subset, any
// other name the file of that name, as FluidSynth itself would.
namespace soundFontFiles {

// Adds the loader to `synth`, which must not have loaded a sound font yet.
void install(fluid_settings_t* settings, fluid_synth_t* synth);

// Makes a subset readable under a name of its own for as long as it lives.
// FluidSynth opens the file again whenever it reads samples, so it must outlive
// the synthesizer that loaded it.
class SubsetName {
public:
    explicit SubsetName(std::shared_ptr<const SoundFontSubset> subset);
    ~SubsetName();
    SubsetName(const SubsetName&) = delete;
    SubsetName& operator=(const SubsetName&) = delete;

    const QString& name() const { return m_name; }

private:
    QString m_name;
};

} // namespace soundFontFiles
} // namespace kippamoo::sound::output
