#include "platform/audio/audio_system.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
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
  std::vector<Job*> finished;  // decoded by the thread since the world's thread last looked
  std::atomic<bool> any_finished{false};
  std::size_t next = 0;  // the first job the thread has not looked at
  bool stopping = false;
  bool trim = false;  // hand the freed heap back to the system when idle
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
      changed.wait(lock, [&] { return stopping || next < jobs.size() || trim; });
      if (stopping) return;
      if (trim && next == jobs.size()) {
        trim = false;
        lock.unlock();
        release_free_heap();
        lock.lock();
        continue;
      }
      if (next == jobs.size()) continue;
      Job& job = jobs[next++];
      if (job.state != Job::State::queued) continue;  // taken by the world's thread
      job.state = Job::State::running;
      lock.unlock();
      ClipLoad result = load_audio_file(job.file, job.path, job.content);
      lock.lock();
      job.result = std::move(result);
      job.state = Job::State::done;
      finished.push_back(&job);
      any_finished.store(true, std::memory_order_release);
      changed.notify_all();
    }
  }

  // The sounds the thread has decoded since the last call that nothing has
  // taken yet, each with its path.
  std::vector<std::pair<std::string, ClipLoad>> take_finished() {
    std::vector<std::pair<std::string, ClipLoad>> out;
    if (!any_finished.load(std::memory_order_acquire)) return out;
    std::vector<Job*> ready;
    {
      std::lock_guard<std::mutex> lock(mutex);
      ready.swap(finished);
      any_finished.store(false, std::memory_order_relaxed);
    }
    for (Job* job : ready) {
      auto it = by_path.find(job->path);
      if (it == by_path.end() || it->second != job) continue;  // already taken by a play
      by_path.erase(it);
      std::lock_guard<std::mutex> lock(mutex);
      out.emplace_back(job->path, std::move(job->result));
      job->result = {};
    }
    return out;
  }

  // Every queued sound has gone to the world's thread.
  bool all_taken() const { return by_path.empty(); }

  // The samples decoded on this thread were freed on the world's thread once
  // the device had copied them; the allocator keeps such memory for reuse
  // unless asked, and this thread will not ask for it again.
  void trim_when_idle() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      trim = true;
    }
    changed.notify_all();
  }

  static void release_free_heap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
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

// A null argument becomes the null device, so device_ can be dereferenced without a check.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : make_null_audio_device()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::install(World& world, const char* device_name) {
  return *world.add_service(
      std::make_unique<AudioSystem>(open_audio_device(world.headless(), device_name)));
}

void AudioSystem::on_input(World& world) {
  // Decoded sounds go to the device as soon as they are ready, so the
  // samples are not held twice while they wait for their first play.
  if (decoder_) {
    for (auto& [path, load] : decoder_->take_finished()) keep(path, std::move(load));
    if (samples_released_ && decoder_->all_taken()) {
      decoder_->trim_when_idle();
      samples_released_ = false;
    }
  }
  device_->update(world.time().unscaled_delta_time);
}

std::shared_ptr<const AudioClip> AudioSystem::keep(const std::string& path, ClipLoad load) {
  if (!load.warning.empty()) log().warning(load.warning);
  if (!load.clip) log().error("audio: " + load.error);
  // A failure is remembered too, so a broken sound is reported once, not per shot.
  std::shared_ptr<const AudioClip> clip = device_->adopt(load.clip);
  if (clip != load.clip) samples_released_ = true;
  load.clip.reset();
  clips_.emplace(path, clip);
  return clip;
}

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
  if (ClipLoad load; decoder_ && decoder_->take(sound.path, load)) return keep(sound.path, std::move(load));
  ClipLoad load;
  if (ContentLibrary* content = world.content()) {
    const std::filesystem::path file = content->resolve(AssetKind::sound, sound.path);
    if (file.empty())
      load.error = "no sound file for \"" + sound.path + "\" in " + content->root().string();
    else
      load = load_audio_file(file, sound.path, clip_content());
  } else {
    load.error = "no content library to load \"" + sound.path + "\"";
  }
  return keep(sound.path, std::move(load));
}

}  // namespace brack
