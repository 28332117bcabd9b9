// Speed of the source code generator and the preview, against the floor of copying the same
// number of output bytes once. Prints a table of time per output byte and the ratio to the floor
// for the two worked examples and for message parts of 1 KiB, 64 KiB and 1 MiB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "composition/code_generator.h"
#include "composition/composer_state.h"

namespace promptcraft {
namespace {

enum class Op { kPlain, kSelectCase, kPreview };

const char* OpName(Op op) {
  switch (op) {
    case Op::kPlain:
      return "MakePlainCode";
    case Op::kSelectCase:
      return "MakeSelectCaseCode";
    case Op::kPreview:
      return "ComposePreview";
  }
  return "";
}

struct Case {
  Op op;
  std::string size;  // the row's label: a worked example or the size of each message part
  ComposerInputs inputs;
  ComposerState state;
};

// Information, OK only, Application Modal, first button default: style 64.
Case PlainExample(Op op) {
  Case c{op, "example 1", {}, {}};
  c.inputs.txtTitle = "Note";
  c.inputs.txtMsg1 = "Saved";
  c.inputs.optInformation = true;
  c.inputs.optO = true;
  c.inputs.optApplicationModal = true;
  c.state.iDefaultButton = 1;
  return c;
}

// Question, Yes No, System Modal, second button default, blank line: style 4388.
Case SelectCaseExample(Op op) {
  Case c{op, "example 2", {}, {}};
  c.inputs.txtTitle = "Save";
  c.inputs.txtMsg1 = "Keep";
  c.inputs.txtMsg2 = "Sure";
  c.inputs.chkLine = 1;
  c.inputs.optQuestion = true;
  c.inputs.optYN = true;
  c.state.iDefaultButton = 2;
  c.state.bHasResult = kTrue;
  c.state.bYesNo = kTrue;
  return c;
}

// Typed text with line breaks and quotes, as a long message would hold.
std::string MessagePart(std::size_t bytes) {
  static constexpr std::string_view kLine = "The \"quick\" brown fox jumps over the lazy dog.\r\n";
  std::string text;
  text.reserve(bytes);
  while (text.size() < bytes) text.append(kLine.substr(0, bytes - text.size()));
  return text;
}

// The worked example of the operation's own form, with both message parts of the given size.
Case LargeCase(Op op, std::size_t partBytes, const char* label) {
  Case c = op == Op::kPlain ? PlainExample(op) : SelectCaseExample(op);
  c.size = label;
  c.inputs.txtMsg1 = MessagePart(partBytes);
  c.inputs.txtMsg2 = MessagePart(partBytes);
  return c;
}

// The bytes the operation produces: the returned text, or for the preview the prompt and title
// it leaves in the state.
std::size_t Run(const Case& c, ComposerState& state, std::string& out) {
  switch (c.op) {
    case Op::kPlain:
      out = MakePlainCode(c.inputs, state);
      return out.size();
    case Op::kSelectCase:
      out = MakeSelectCaseCode(c.inputs, state);
      return out.size();
    case Op::kPreview:
      ComposePreview(c.inputs, state);
      return state.sPrompt.size() + state.sTitle.size();
  }
  return 0;
}

std::size_t OutputBytes(const Case& c) {
  ComposerState state = c.state;
  std::string out;
  return Run(c, state, out);
}

void BenchOperation(benchmark::State& bench, const Case& c) {
  ComposerState state = c.state;  // one per process in the program, so reused across calls
  for (auto _ : bench) {
    std::string text;  // freed after each call, as the Copy command frees it
    benchmark::DoNotOptimize(Run(c, state, text));
    benchmark::ClobberMemory();
  }
  bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(OutputBytes(c)));
}

// A copy whose destination lies 16 bytes past a multiple of 4 KiB from its source runs many
// times slower on some CPUs (rep movsb on AMD Zen 3, which glibc's memcpy uses for large
// copies). The floor is the usual cost of a copy, so the source is padded at its end until the
// copy, which the allocator places right after it, lands clear of that.
std::string FloorSource(std::size_t bytes) {
  for (std::size_t pad : {0, 1024, 2048, 3072}) {
    std::string source(bytes + pad, 'x');
    const std::string trial(source.data(), bytes);
    const auto distance = (reinterpret_cast<std::uintptr_t>(trial.data()) -
                           reinterpret_cast<std::uintptr_t>(source.data())) %
                          4096;
    if (distance >= 64 && distance <= 4096 - 64) return source;
  }
  return std::string(bytes, 'x');
}

// One allocation and one copy of the output's length: no generator can do less.
void BenchFloor(benchmark::State& bench, std::size_t bytes) {
  const std::string source = FloorSource(bytes);
  for (auto _ : bench) {
    std::string copy(source.data(), bytes);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(bytes));
}

struct Row {
  std::string label;
  std::string benchName;
  std::string floorName;
  Op op;
  std::string size;
  std::size_t bytes;
};

// Keeps the context header of the console reporter and, instead of one line per run, collects
// the time per call of every repetition; Finalize prints the table from their medians.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  explicit TableReporter(std::vector<Row> rows) : rows_(std::move(rows)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      nsPerCall_[run.run_name.function_name].push_back(run.real_accumulated_time * 1e9 /
                                                       static_cast<double>(run.iterations));
    }
  }

  void Finalize() override {
    std::printf("\n%-32s %13s %11s %9s %15s %7s\n", "case", "output bytes", "ns/call", "ns/byte",
                "floor ns/byte", "ratio");
    std::map<Op, std::map<std::string, double>> perByte;
    for (const Row& row : rows_) {
      const double ns = Median(row.benchName);
      const double floorNs = Median(row.floorName);
      if (ns < 0 || floorNs < 0) continue;  // filtered out
      const double bytes = static_cast<double>(row.bytes);
      std::printf("%-32s %13zu %11.1f %9.4f %15.4f %7.2f\n", row.label.c_str(), row.bytes, ns,
                  ns / bytes, floorNs / bytes, ns / floorNs);
      perByte[row.op][row.size] = ns / bytes;
    }

    // Linear growth shows as a flat time per byte; fixed costs make the smallest size dearer.
    std::printf("\n%-20s %14s %14s %14s %17s\n", "growth, ns/byte", "1 KiB parts", "64 KiB parts",
                "1 MiB parts", "1 MiB / 1 KiB");
    for (const auto& [op, bySize] : perByte) {
      if (!bySize.contains("1 KiB") || !bySize.contains("64 KiB") || !bySize.contains("1 MiB"))
        continue;
      std::printf("%-20s %14.4f %14.4f %14.4f %17.2f\n", OpName(op), bySize.at("1 KiB"),
                  bySize.at("64 KiB"), bySize.at("1 MiB"), bySize.at("1 MiB") / bySize.at("1 KiB"));
    }
  }

 private:
  double Median(const std::string& name) {
    auto found = nsPerCall_.find(name);
    if (found == nsPerCall_.end() || found->second.empty()) return -1;
    std::vector<double>& v = found->second;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }

  std::vector<Row> rows_;
  std::map<std::string, std::vector<double>> nsPerCall_;
};

std::vector<Case> Cases() {
  std::vector<Case> cases = {PlainExample(Op::kPlain), SelectCaseExample(Op::kSelectCase),
                             PlainExample(Op::kPreview), SelectCaseExample(Op::kPreview)};
  for (Op op : {Op::kPlain, Op::kSelectCase, Op::kPreview}) {
    cases.push_back(LargeCase(op, 1 << 10, "1 KiB"));
    cases.push_back(LargeCase(op, 64 << 10, "64 KiB"));
    cases.push_back(LargeCase(op, 1 << 20, "1 MiB"));
  }
  std::stable_sort(cases.begin(), cases.end(),
                   [](const Case& a, const Case& b) { return a.op < b.op; });
  return cases;
}

}  // namespace
}  // namespace promptcraft

int main(int argc, char** argv) {
  using namespace promptcraft;

  // Defaults first, so flags given on the command line override them.
  std::vector<char*> args = {argv[0]};
  std::string repetitions = "--benchmark_repetitions=5";
  std::string minTime = "--benchmark_min_time=0.1";
  args.push_back(repetitions.data());
  args.push_back(minTime.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  const std::vector<Case> cases = Cases();
  std::vector<Row> rows;
  for (const Case& c : cases) {
    Row row;
    row.op = c.op;
    row.size = c.size;
    row.bytes = OutputBytes(c);
    row.label = std::string(OpName(c.op)) + ", " + c.size;
    row.benchName = std::string(OpName(c.op)) + "/" + c.size;
    row.floorName = row.benchName + "/floor";
    benchmark::RegisterBenchmark(row.benchName.c_str(), BenchOperation, c);
    benchmark::RegisterBenchmark(row.floorName.c_str(), BenchFloor, row.bytes);
    rows.push_back(row);
  }

  TableReporter reporter(std::move(rows));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
