// The browser's sound, through Web Audio: each file decoded once into a buffer, each effect a
// short-lived source through its own gain, the music a looping source through the music's gain.
// Browsers keep a page's sound suspended until the player first touches or types; it starts
// then.
#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

// clang-format off
EM_JS(int, pt_audio_open, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    let ctx;
    try { ctx = new Context(); } catch (e) { return 0; }
    const a = {ctx: ctx, buffers: [], music: null, wantMusic: -1, paused: false};
    a.musicGain = ctx.createGain();
    a.musicGain.connect(ctx.destination);
    a.startMusic = () => {
        if (a.music) { a.music.stop(); a.music.disconnect(); a.music = null; }
        const buffer = a.buffers[a.wantMusic];
        if (!buffer) return;
        a.music = ctx.createBufferSource();
        a.music.buffer = buffer;
        a.music.loop = true;
        a.music.connect(a.musicGain);
        a.music.start();
    };
    const resume = () => { if (ctx.state === "suspended" && !a.paused) ctx.resume().catch(() => {}); };
    for (const type of ["pointerdown", "keydown", "touchend"])
        window.addEventListener(type, resume, {capture: true});
    Module.ptAudio = a;
    return 1;
});
EM_JS(void, pt_audio_load, (int id, const unsigned char* data, int size), {
    const a = Module.ptAudio;
    const bytes = HEAPU8.slice(data, data + size).buffer;
    a.ctx.decodeAudioData(bytes).then((buffer) => {
        a.buffers[id] = buffer;
        if (a.wantMusic === id) a.startMusic();
    }, () => console.warn("A sound of the game could not be decoded"));
});
// A sound the page's file system does not hold is fetched from the site (the sounds are left
// out of the download the game starts with, so that they do not hold up its first frame): by
// the name the build gave it (window.files), each once.
EM_JS(void, pt_audio_fetch, (int id, const char* name), {
    const a = Module.ptAudio;
    const key = "sounds/" + UTF8ToString(name);
    a.fetches = a.fetches || {};
    if (!a.fetches[key]) {
        const url = Module.locateFile ? Module.locateFile(key) : key;
        a.fetches[key] = fetch(url).then((r) => r.ok ? r.arrayBuffer() : Promise.reject(r.status));
    }
    a.fetches[key].then((bytes) => a.ctx.decodeAudioData(bytes.slice(0))).then((buffer) => {
        a.buffers[id] = buffer;
        if (a.wantMusic === id) a.startMusic();
    }, (e) => console.warn("A sound of the game could not be had: " + key + " " + e));
});
// Fetches every sound the site names, so that each is there by the time it first plays.
EM_JS(void, pt_audio_prefetch, (), {
    const a = Module.ptAudio;
    const names = Module.ptFiles ? Object.keys(Module.ptFiles) : [];
    a.fetches = a.fetches || {};
    for (const key of names) {
        if (!key.startsWith("sounds/") || a.fetches[key]) continue;
        a.fetches[key] = fetch(Module.locateFile(key))
            .then((r) => r.ok ? r.arrayBuffer() : Promise.reject(r.status));
        a.fetches[key].catch(() => {});
    }
});
EM_JS(void, pt_audio_effect, (int id, float volume), {
    const a = Module.ptAudio;
    const buffer = a.buffers[id];
    if (!buffer || a.ctx.state !== "running") return;
    const source = a.ctx.createBufferSource();
    source.buffer = buffer;
    const gain = a.ctx.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(a.ctx.destination);
    source.onended = () => { source.disconnect(); gain.disconnect(); };
    source.start();
});
EM_JS(void, pt_audio_music, (int id, float volume), {
    const a = Module.ptAudio;
    a.wantMusic = id;
    a.musicGain.gain.value = volume;
    a.startMusic();
});
EM_JS(void, pt_audio_music_volume, (float volume), {
    Module.ptAudio.musicGain.gain.value = volume;
});
EM_JS(void, pt_audio_stop_music, (), {
    const a = Module.ptAudio;
    a.wantMusic = -1;
    a.startMusic();
});
EM_JS(void, pt_audio_pause, (int paused), {
    const a = Module.ptAudio;
    a.paused = !!paused;
    (paused ? a.ctx.suspend() : a.ctx.resume()).catch(() => {});
});
// clang-format on

namespace engine {

namespace {

class WebAudio final : public AudioBackend {
  public:
    int Load(const std::filesystem::path& file) override {
        std::ifstream in(file, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) bytes.clear();
        const int id = next++;
        if (bytes.empty()) {
            // Not in the download the game started with: the site has it.
            pt_audio_fetch(id, file.filename().string().c_str());
            return id;
        }
        pt_audio_load(id, bytes.data(), static_cast<int>(bytes.size()));
        return id;
    }
    void PlayEffect(int sound, float volume) override { pt_audio_effect(sound, volume); }
    void PlayMusic(int sound, float volume) override { pt_audio_music(sound, volume); }
    void SetMusicVolume(float volume) override { pt_audio_music_volume(volume); }
    void StopMusic() override { pt_audio_stop_music(); }
    void Pause(bool paused) override { pt_audio_pause(paused ? 1 : 0); }
    const char* Name() const override { return "Web Audio"; }

  private:
    int next = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSystemAudio(std::string& why) {
    if (!pt_audio_open()) {
        why = "This browser has no Web Audio";
        return nullptr;
    }
    pt_audio_prefetch();
    return std::make_unique<WebAudio>();
}

}  // namespace engine
