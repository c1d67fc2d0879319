#include "platform/audio/audio_system.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/assets/content_library.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace brack {

// Decodes named sounds on a thread of its own, in the order they were named.
// The world's thread takes a clip when it first plays: ready, still being
// decoded (it waits), or not begun (it decodes it itself).
struct AudioSystem::Decoder {
  struct Job {
    enum class State { queued, running, done };
    std::string path;
    std::filesystem::path file;
    ClipContent content = ClipContent::pcm;
    State state = State::queued;
    ClipLoad result;
  };

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job> jobs;  // elements stay put as jobs are added
  std::unordered_map<std::string, Job*> by_path;  // the world's thread only
  std::size_t next = 0;  // the first job the thread has not looked at
  bool stopping = false;
  std::thread thread;

  ~Decoder() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
  }

  void add(const std::string& path, std::filesystem::path file, ClipContent content) {
    if (by_path.count(path)) return;
    {
      std::lock_guard<std::mutex> lock(mutex);
      jobs.push_back(Job{path, std::move(file), content});
      by_path.emplace(path, &jobs.back());
    }
    if (!thread.joinable()) thread = std::thread([this] { run(); });
    changed.notify_all();
  }

  void run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      changed.wait(lock, [&] { return stopping || next < jobs.size(); });
      if (stopping) return;
      Job& job = jobs[next++];
      if (job.state != Job::State::queued) continue;  // taken by the world's thread
      job.state = Job::State::running;
      lock.unlock();
      ClipLoad result = load_audio_file(job.file, job.path, job.content);
      lock.lock();
      job.result = std::move(result);
      job.state = Job::State::done;
      changed.notify_all();
    }
  }

  // The decoded clip of a queued sound; false when `path` was never queued.
  bool take(const std::string& path, ClipLoad& out) {
    auto it = by_path.find(path);
    if (it == by_path.end()) return false;
    Job& job = *it->second;
    std::unique_lock<std::mutex> lock(mutex);
    if (job.state == Job::State::queued) {
      job.state = Job::State::running;
      lock.unlock();
      ClipLoad result = load_audio_file(job.file, job.path, job.content);
      lock.lock();
      job.result = std::move(result);
      job.state = Job::State::done;
    } else {
      changed.wait(lock, [&] { return job.state == Job::State::done; });
    }
    out = std::move(job.result);
    job.result = {};
    by_path.erase(it);
    return true;
  }
};

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : make_null_audio_device()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::install(World& world, const char* device_name) {
  return *world.add_service(
      std::make_unique<AudioSystem>(open_audio_device(world.headless(), device_name)));
}

void AudioSystem::on_input(World& world) { device_->update(world.time().unscaled_delta_time); }

void AudioSystem::on_creation_pass_complete(World& world) {
  ContentLibrary* content = world.content();
  if (!content) return;
  const std::vector<std::string>& named = content->sounds_named();
  for (; named_queued_ < named.size(); ++named_queued_) {
    const std::string& path = named[named_queued_];
    if (clips_.count(path)) continue;
    // A sound with no file is reported when something plays it.
    std::filesystem::path file = content->resolve(AssetKind::sound, path);
    if (file.empty()) continue;
    if (!decoder_) decoder_ = std::make_unique<Decoder>();
    decoder_->add(path, std::move(file), clip_content());
  }
}

std::shared_ptr<const AudioClip> AudioSystem::clip(World& world, const SoundRef& sound) {
  if (sound.empty()) return nullptr;
  if (auto it = clips_.find(sound.path); it != clips_.end()) return it->second;
  std::shared_ptr<const AudioClip> clip;
  if (ClipLoad load; decoder_ && decoder_->take(sound.path, load)) {
    if (!load.warning.empty()) log().warning(load.warning);
    clip = std::move(load.clip);
    if (!clip) log().error("audio: " + load.error);
  } else if (ContentLibrary* content = world.content()) {
    std::string error;
    clip = load_audio_clip(*content, sound.path, error, clip_content());
    if (!clip) log().error("audio: " + error);
  } else {
    log().error("audio: no content library to load \"" + sound.path + "\"");
  }
  // A failure is remembered too, so a broken sound is reported once, not per shot.
  clips_.emplace(sound.path, clip);
  return clip;
}

}  // namespace brack
