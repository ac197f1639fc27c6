/*
 * Spreads numbered jobs over forked worker processes and gathers their text lines through one pipe
 * per worker. Workers draw job numbers from a shared counter; the parent polls the pipes, rebuilds
 * whole lines and sorts them by prefix into errors, memory figures, finished jobs and results.
 * Once every pipe is closed it waits for the processes and decides whether the run was complete.
 * Broken content crosses the pipe as text and is thrown again in the parent, after the workers
 * have been waited for.
 */
#include "app/SimWorkers.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

#include "app/QuitSignal.h"
#include "app/SharedCounter.h"
#include "platform/core/ContentError.h"

namespace ws {

namespace {

// A write may take only part of the text, so this goes on from where it stopped; an interrupted
// call is tried again, and other errors give false.
bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Broken content met by a worker travels to the parent as one line of its three parts.
std::string contentLine(const ContentError& e) {
  std::string line = "content\t" + e.file() + "\t" + e.where() + "\t" + e.expected();
  // A line break inside a message would end the record early, as the parent splits its input at
  // line breaks.
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line + "\n";
}
std::optional<ContentError> contentFromLine(const std::string& line) {
  if (line.rfind("content\t", 0) != 0) return std::nullopt;
  // Tabs after the third stay in the last part. Without a second tab, b + 1 wraps round to 0 and c
  // finds the first tab again, which is why b needs its own check.
  const size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
  if (b == std::string::npos || c == std::string::npos) return std::nullopt;
  return ContentError(line.substr(a + 1, b - a - 1), line.substr(b + 1, c - b - 1), line.substr(c + 1));
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string pending;  // a line not yet complete
};

}  // namespace

// "done" follows the job's own lines through the same pipe, so the parent has seen a job's results
// before it counts the job. A failed send of "done" ends the worker at once, without a memory
// line.
void SimWorkers::work(size_t count, const Job& job, SharedCounter& queue, int fd) {
  const Send send = [fd](const std::string& line) { return writeAll(fd, line + "\n"); };
  while (!QuitSignal::received()) {
    const size_t i = queue.takeNext();
    if (i >= count) break;
    job(i, send);
    if (!send("done " + std::to_string(i))) return;
  }
  // Linux gives ru_maxrss in kilobytes, the unit the outcome uses.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  writeAll(fd, "rss " + std::to_string(usage.ru_maxrss) + "\n");
}

SimWorkers::Outcome SimWorkers::run(const std::vector<HuntSpec>& hunts, int jobs,
                                    const std::function<void(int done)>& progress) {
  // One slot per hunt is made beforehand, so results can arrive in any order; a hunt that never
  // reports keeps a default result.
  std::vector<HuntResult> results(hunts.size());
  std::vector<bool> have(hunts.size(), false);
  int done = 0;
  // This runs in the worker, on the copy of `hunts` it got from the fork; only the line sent
  // reaches the parent.
  const Job hunt = [&](size_t i, const Send& send) { send(SimHunt::run(hunts[i]).toLine()); };
  const auto take = [&](const std::string& line) {
    std::optional<HuntResult> r = HuntResult::fromLine(line);
    // Unreadable lines, job numbers outside the list and second results for one hunt are dropped
    // without raising the progress count. The test for a negative number comes before the cast,
    // which would turn it into a huge index.
    if (!r || r->job < 0 || static_cast<size_t>(r->job) >= hunts.size() || have[static_cast<size_t>(r->job)]) return;
    results[static_cast<size_t>(r->job)] = *r;
    have[static_cast<size_t>(r->job)] = true;
    ++done;
    if (progress) progress(done);
  };
  Outcome out = runJobs(hunts.size(), "hunts", jobs, hunt, take);
  out.results = std::move(results);
  return out;
}

SimWorkers::Outcome SimWorkers::runJobs(size_t count, const std::string& what, int jobs, const Job& job,
                                        const std::function<void(const std::string& line)>& takeLine) {
  Outcome out;
  // No more workers than jobs, but at least one: 8 asked for 3 jobs gives 3, and a count of 0
  // gives 1.
  jobs = std::max(1, std::min<int>(jobs, static_cast<int>(count)));
  // Text still buffered at the fork would be copied into each worker and printed again when the
  // worker flushes.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::optional<SharedCounter> queue;
  try {
    // The counter has to exist before the first fork for all workers to draw from the same one.
    queue.emplace();
  } catch (const std::exception& e) {
    out.problem = e.what();
    return out;
  }
  std::vector<Worker> workers;
  for (int w = 0; w < jobs; ++w) {
    int pipeFds[2];
    // If a pipe or fork fails, no more workers are started, but those already running are still
    // read and waited for below.
    if (::pipe(pipeFds) != 0) {
      out.problem = std::string("no pipe to a worker: ") + std::strerror(errno);
      break;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipeFds[0]);
      // The worker inherited the reading ends of the earlier pipes. Left open, they would keep
      // another worker's writes from failing once the parent is gone.
      for (const Worker& other : workers) ::close(other.fd);
      // A worker never returns into the parent's code: whatever stops it ends its process.
      int status = 0;
      try {
        work(count, job, *queue, pipeFds[1]);
      } catch (const ContentError& e) {
        writeAll(pipeFds[1], contentLine(e));
        status = 2;
      } catch (const std::exception& e) {
        writeAll(pipeFds[1], std::string("error ") + e.what() + "\n");
        status = 2;
      }
      ::close(pipeFds[1]);
      // _exit skips the exit handlers and static destructors inherited from the parent, so the C
      // streams are flushed by hand first.
      std::fflush(nullptr);
      ::_exit(status);
    }
    ::close(pipeFds[1]);
    // The parent has closed its writing end by now; otherwise read would never report the end of
    // the pipe, and later workers would inherit that end too.
    if (pid < 0) {
      ::close(pipeFds[0]);
      out.problem = std::string("no worker process: ") + std::strerror(errno);
      break;
    }
    workers.push_back({pid, pipeFds[0], ""});
  }

  int done = 0;
  std::vector<pollfd> fds;
  std::vector<Worker*> polled;
  std::optional<ContentError> broken;
  bool stopSent = false;
  auto take = [&](const std::string& line) {
    if (std::optional<ContentError> e = contentFromLine(line)) {
      if (!broken) broken = e;
      return;
    }
    if (line.rfind("error ", 0) == 0) {
      // The first failed hunt's message is kept, and it replaces an earlier pipe or fork problem.
      if (!out.huntFailed) out.problem = "a hunt failed: " + line.substr(6);
      out.huntFailed = true;
      return;
    }
    if (line.rfind("rss ", 0) == 0) {
      out.peakKilobytesPerWorker = std::max(out.peakKilobytesPerWorker, std::atol(line.c_str() + 4));
      return;
    }
    if (line.rfind("done ", 0) == 0) {
      ++done;
      return;
    }
    // Whatever has none of the prefixes goes to the caller, so a job's own lines must not begin
    // with one of them.
    takeLine(line);
  };
  for (;;) {
    fds.clear();
    polled.clear();
    for (Worker& w : workers)
      if (w.fd >= 0) {
        fds.push_back({w.fd, POLLIN, 0});
        // polled[i] belongs to fds[i]. The pointers hold because no worker is added after the
        // forks.
        polled.push_back(&w);
      }
    if (fds.empty()) break;
    // A stop asked of the simulation alone (kill, a timeout) stops its workers too; the poll
    // wakes now and then so that a signal between two polls is not missed.
    if (QuitSignal::received() && !stopSent) {
      // No worker has been waited for yet, so even an ended one still holds its process id and the
      // signal cannot hit a stranger. Reading goes on until the pipes close.
      for (const Worker& w : workers) ::kill(w.pid, SIGTERM);
      stopSent = true;
    }
    if (::poll(fds.data(), fds.size(), 250) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      Worker& w = *polled[i];
      char buffer[4096];
      ssize_t n = ::read(w.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ::close(w.fd);
        w.fd = -1;
        continue;
      }
      w.pending.append(buffer, static_cast<size_t>(n));
      // One read can bring several lines and a piece of the next: "done 3\nrs" hands over "done 3"
      // and keeps "rs" for the next read.
      for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
        take(w.pending.substr(0, end));
        w.pending.erase(0, end + 1);
      }
    }
  }
  for (const Worker& w : workers) {
    int status = 0;
    while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (out.problem.empty() && WIFSIGNALED(status))
      out.problem = "a worker stopped on signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  }
  if (broken) throw *broken;  // the app reports it once, as for any other command
  out.complete = done == static_cast<int>(count);
  // This overrides the reason found so far, since workers stopped by the forwarded SIGTERM would
  // otherwise be blamed.
  if (!out.complete && QuitSignal::received())
    out.problem = "it was interrupted by a signal (" + QuitSignal::name() + ") after " + std::to_string(done) + " of " +
                  std::to_string(count) + " " + what;
  if (!out.complete && out.problem.empty()) out.problem = "a worker ended early";
  return out;
}

}  // namespace ws
