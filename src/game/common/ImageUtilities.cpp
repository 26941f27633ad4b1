#include "game/common/ImageUtilities.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#include <jni.h>
#endif

namespace game {
namespace {

#ifdef __ANDROID__
// Environment.getExternalStoragePublicDirectory(Environment.DIRECTORY_DCIM).getAbsolutePath(),
// through the Java bridge SDL keeps; "" when any step fails.
std::string AndroidDcimPath() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env) return {};
    std::string out;
    jclass environment = env->FindClass("android/os/Environment");
    jclass fileClass = env->FindClass("java/io/File");
    if (environment && fileClass) {
        jfieldID dcimField =
            env->GetStaticFieldID(environment, "DIRECTORY_DCIM", "Ljava/lang/String;");
        jmethodID publicDir = env->GetStaticMethodID(
            environment, "getExternalStoragePublicDirectory", "(Ljava/lang/String;)Ljava/io/File;");
        jmethodID absolutePath =
            env->GetMethodID(fileClass, "getAbsolutePath", "()Ljava/lang/String;");
        if (dcimField && publicDir && absolutePath) {
            auto dcim = static_cast<jstring>(env->GetStaticObjectField(environment, dcimField));
            jobject dir = env->CallStaticObjectMethod(environment, publicDir, dcim);
            if (dir && !env->ExceptionCheck()) {
                auto path = static_cast<jstring>(env->CallObjectMethod(dir, absolutePath));
                if (path && !env->ExceptionCheck()) {
                    const char* chars = env->GetStringUTFChars(path, nullptr);
                    if (chars) {
                        out = chars;
                        env->ReleaseStringUTFChars(path, chars);
                    }
                    env->DeleteLocalRef(path);
                }
                env->DeleteLocalRef(dir);
            }
            if (dcim) env->DeleteLocalRef(dcim);
        }
    }
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (fileClass) env->DeleteLocalRef(fileClass);
    if (environment) env->DeleteLocalRef(environment);
    return out;
}
#endif

// Collects what SDL writes into memory, so that encoding and writing the file are two steps
// with their own errors.
struct MemoryWriter {
    static size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        auto* bytes = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
        const auto* p = static_cast<const unsigned char*>(data);
        bytes->insert(bytes->end(), p, p + size * count);
        return count;
    }
    static Sint64 Size(SDL_RWops* rw) {
        return static_cast<Sint64>(
            static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
    }
    // The encoder only appends; it may ask where it is.
    static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
        const Sint64 end = Size(rw);
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return end;
        return SDL_SetError("cannot seek while encoding");
    }
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static int Close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
};

// The texture encoded as PNG, or the reason it could not be.
std::optional<std::vector<unsigned char>> EncodePng(SDL_Surface* texture, std::string& error) {
    std::vector<unsigned char> bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return std::nullopt;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->write = MemoryWriter::Write;
    rw->size = MemoryWriter::Size;
    rw->seek = MemoryWriter::Seek;
    rw->read = MemoryWriter::Read;
    rw->close = MemoryWriter::Close;
    if (IMG_SavePNG_RW(texture, rw, 1) != 0) {
        error = IMG_GetError();
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::string ImageUtilities::GetAndroidDCIMPath() {
#ifdef __ANDROID__
    std::string dcim = AndroidDcimPath();
    if (!dcim.empty()) return dcim;
    engine::Log::Warning("The camera folder is not known; pictures go to the save folder");
#endif
    return engine::DefaultSaveFolder().string();
}

engine::SurfacePtr ImageUtilities::GetTextureAtPath(const std::filesystem::path& path) {
    // Warns on its own for a missing or unreadable file.
    engine::SurfacePtr picture = engine::ImageCodec::Load(path);
    if (!picture) return nullptr;
    if (picture->format->format == SDL_PIXELFORMAT_ARGB8888) return picture;
    engine::SurfacePtr argb(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) engine::Log::Warning("Cannot read {}: {}", path.string(), SDL_GetError());
    return argb;
}

void ImageUtilities::SaveTextureToPath(SDL_Surface* texture, const std::filesystem::path& path) {
    FAIL_IF(!texture, Error, "Error saving image: there is no texture to save");
    std::string error;
    const auto bytes = EncodePng(texture, error);
    FAIL_IF(!bytes, Error, "Error saving image: {}", error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    FAIL_IF(!file, Error, "Error saving image: cannot open {}: {}", path.string(),
            std::strerror(errno));
    file.write(reinterpret_cast<const char*>(bytes->data()),
               static_cast<std::streamsize>(bytes->size()));
    file.close();
    FAIL_IF(!file, Error, "Error saving image: cannot write {}: {}", path.string(),
            std::strerror(errno));
    engine::Log::Info("Image saved successfully!");
}

std::optional<Sprite> ImageUtilities::SpriteFromTexture(SDL_Surface* texture) {
    if (!texture) return std::nullopt;
    Sprite s;
    s.texture = texture;
    s.rect = {0, 0, static_cast<float>(texture->w), static_cast<float>(texture->h)};
    return s;
}

}  // namespace game
