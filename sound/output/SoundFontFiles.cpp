/*
 * Gives FluidSynth file callbacks that can serve a subset under a made-up name. SubsetName enters
 * the subset in a registry shared by the whole process; openFile looks the name up once and puts
 * the result in a handle, on which the read, seek, tell and close callbacks then work. A name must
 * therefore be registered before the synthesizer is asked to load it.
 */
#include "SoundFontFiles.h"

#include "SoundFontSubset.h"

#include <QFile>

#include <fluidsynth.h>

#include <cstdio>
#include <map>
#include <mutex>

namespace kippamoo::sound::output::soundFontFiles {
namespace {

std::mutex registryMutex;
std::map<QString, std::shared_ptr<const SoundFontSubset>> registry;
// Counts up and is never reset, so two subsets of the same font get different names. The mutex
// guards it together with the registry.
quint64 subsetsNamed = 0;

std::shared_ptr<const SoundFontSubset> subsetNamed(const QString& name)
{
    // The pointer is copied under the lock, so an open handle keeps its subset alive even after
    // the name is erased.
    std::lock_guard lock(registryMutex);
    const auto found = registry.find(name);
    return found != registry.end() ? found->second : nullptr;
}

// An open file: a subset, or a plain file when there is none.
struct OpenFile {
    std::shared_ptr<const SoundFontSubset> subset;
    QFile file;
    qint64 size = 0;
    qint64 position = 0;
};

void* openFile(const char* fileName)
{
    const QString name = QFile::decodeName(fileName);
    auto open = std::make_unique<OpenFile>();
    open->subset = subsetNamed(name);
    open->file.setFileName(open->subset ? open->subset->originalPath() : name);
    if (!open->file.open(QIODevice::ReadOnly))
        return nullptr;
    open->size = open->subset ? open->subset->size() : open->file.size();
    // Ownership passes to FluidSynth as a bare handle, which closeFile deletes.
    return open.release();
}

int readFile(void* buffer, fluid_long_long_t count, void* handle)
{
    auto* open = static_cast<OpenFile*>(handle);
    bool read = false;
    if (open->subset) {
        read = open->subset->read(open->file, open->position, static_cast<char*>(buffer), count);
    } else {
        // A short read counts as a failure, and the position then stays where it was.
        read = open->file.seek(open->position) && open->file.read(static_cast<char*>(buffer), count) == count;
    }
    if (!read)
        return FLUID_FAILED;
    open->position += count;
    return FLUID_OK;
}

int seekFile(void* handle, fluid_long_long_t offset, int origin)
{
    auto* open = static_cast<OpenFile*>(handle);
    const qint64 from = origin == SEEK_CUR ? open->position : origin == SEEK_END ? open->size : 0;
    // Seeking to exactly the size is allowed, as SEEK_END with offset 0 needs.
    if (from + offset < 0 || from + offset > open->size)
        return FLUID_FAILED;
    open->position = from + offset;
    return FLUID_OK;
}

fluid_long_long_t tellFile(void* handle)
{
    return static_cast<OpenFile*>(handle)->position;
}

int closeFile(void* handle)
{
    delete static_cast<OpenFile*>(handle);
    return FLUID_OK;
}

} // namespace

void install(fluid_settings_t* settings, fluid_synth_t* synth)
{
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (!loader)
        return;
    fluid_sfloader_set_callbacks(loader, openFile, readFile, seekFile, tellFile, closeFile);
    fluid_synth_add_sfloader(synth, loader); // the synthesizer owns it from now on
}

SubsetName::SubsetName(std::shared_ptr<const SoundFontSubset> subset)
{
    std::lock_guard lock(registryMutex);
    m_name = QStringLiteral("%1 (the presets in use, #%2)").arg(subset->originalPath()).arg(++subsetsNamed);
    registry.emplace(m_name, std::move(subset));
}

SubsetName::~SubsetName()
{
    std::lock_guard lock(registryMutex);
    registry.erase(m_name);
}

} // namespace kippamoo::sound::output::soundFontFiles
