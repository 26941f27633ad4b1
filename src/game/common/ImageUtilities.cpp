/*
 * Finds the folder for the player's pictures, reads and writes picture files through the engine's
 * codec, and wraps a texture as a sprite. On Android the folder is asked of Java, and an empty
 * answer falls back to the save folder. Saving checks each step in turn and stops at the first
 * that fails, with the reason in the log; the caller gets no result back.
 */
#include "game/common/ImageUtilities.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/assets/ImageCodec.h"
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
            // After a Java call has thrown, its result must not be used, so the exception check
            // goes with the null check before the next call.
            if (dir && !env->ExceptionCheck()) {
                auto path = static_cast<jstring>(env->CallObjectMethod(dir, absolutePath));
                if (path && !env->ExceptionCheck()) {
                    const char* chars = env->GetStringUTFChars(path, nullptr);
                    if (chars) {
                        // The characters belong to the Java VM until they are released, so they
                        // are copied into the string first.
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
    // A failed lookup or a throwing call leaves a Java exception pending on this thread. It has to
    // be cleared before returning, because most JNI calls are not allowed while one is pending.
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (fileClass) env->DeleteLocalRef(fileClass);
    if (environment) env->DeleteLocalRef(environment);
    return out;
}
#endif

}  // namespace

std::string ImageUtilities::GetAndroidDCIMPath() {
#ifdef __ANDROID__
    std::string dcim = AndroidDcimPath();
    if (!dcim.empty()) return dcim;
    engine::Log::Warning("The camera folder is not known; pictures go to the save folder");
#endif
    return engine::DefaultSaveFolder().string();
}

std::optional<engine::Picture> ImageUtilities::GetTextureAtPath(const std::filesystem::path& path) {
    // Warns on its own for a missing or unreadable file.
    return engine::ImageCodec::ReadPicture(path);
}

void ImageUtilities::SaveTextureToPath(const engine::Picture* texture,
                                       const std::filesystem::path& path) {
    FAIL_IF(!texture, Error, "Error saving image: there is no texture to save");
    std::string error;
    // Encoding comes before the file is opened: opening truncates, so a texture that cannot be
    // encoded leaves an existing picture at this path untouched.
    const auto bytes = engine::ImageCodec::EncodePng(*texture, error);
    FAIL_IF(!bytes, Error, "Error saving image: {}", error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    FAIL_IF(!file, Error, "Error saving image: cannot open {}: {}", path.string(),
            std::strerror(errno));
    file.write(reinterpret_cast<const char*>(bytes->data()),
               static_cast<std::streamsize>(bytes->size()));
    // Closing flushes what the stream still buffers, so the check after it catches a failed flush,
    // such as on a full disk, as well as a failed write.
    file.close();
    FAIL_IF(!file, Error, "Error saving image: cannot write {}: {}", path.string(),
            std::strerror(errno));
    engine::Log::Info("Image saved successfully!");
}

std::optional<Sprite> ImageUtilities::SpriteFromTexture(const engine::Picture* texture) {
    if (!texture) return std::nullopt;
    Sprite s;
    // Only the pointer is kept, so the texture must outlive the sprite. The pivot and the pixels
    // per unit stay at the struct's defaults.
    s.texture = texture;
    s.rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    return s;
}

}  // namespace game
