#include "model/page_code.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

namespace tintwell {
namespace {

// Role updates with every role and a spread of values, so that no branch on a value is always
// taken the same way. A power of two in size, so that picking the next one is a mask.
struct RoleUpdateInput {
    ColorRole role;
    RoleChannels channels;
};

constexpr std::size_t kRoleUpdateInputs = 256;

constexpr std::array<RoleUpdateInput, kRoleUpdateInputs> MakeRoleUpdateInputs()
{
    std::array<RoleUpdateInput, kRoleUpdateInputs> inputs{};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const int value = static_cast<int>(i);
        inputs[i] = {kColorRoles[i % kColorRoles.size()], {value, (value * 37 + 11) % 256, 255 - value}};
    }
    return inputs;
}

void UpdateRoleBenchmark(benchmark::State& state)
{
    static constexpr auto kInputs = MakeRoleUpdateInputs();
    std::size_t next = 0;
    for (auto _ : state) {
        RoleUpdateInput input = kInputs[next++ % kRoleUpdateInputs];
        benchmark::DoNotOptimize(input);
        RoleDisplay display = UpdateRole(input.role, input.channels);
        benchmark::DoNotOptimize(display);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(UpdateRoleBenchmark)->Name("UpdateRole");

PageCode FullPageCode()
{
    return {UpdateRole(ColorRole::Background, {0, 15, 16}).fragment,
            UpdateRole(ColorRole::Text, {255, 255, 255}).fragment, UpdateRole(ColorRole::Link, {0, 0, 255}).fragment,
            GraphicAttribute("images/background.gif"), UpdateRole(ColorRole::Vlink, {255, 8, 0}).fragment};
}

// Each page code in the form that Copy and Print would pick for it.
void BodyTagBenchmark(benchmark::State& state, const PageCode& code)
{
    const TagForm form = ChooseTagForm(code);
    for (auto _ : state) {
        std::string tag = BodyTag(code, form);
        benchmark::DoNotOptimize(tag);
    }
}
BENCHMARK_CAPTURE(BodyTagBenchmark, full, FullPageCode())->Name("BodyTag/full");
BENCHMARK_CAPTURE(BodyTagBenchmark, empty, PageCode{})->Name("BodyTag/empty");

void PrintSheetBenchmark(benchmark::State& state, const PageCode& code)
{
    const TagForm form = ChooseTagForm(code);
    for (auto _ : state) {
        auto sheet = PrintSheet(code, form);
        benchmark::DoNotOptimize(sheet);
    }
}
BENCHMARK_CAPTURE(PrintSheetBenchmark, full, FullPageCode())->Name("PrintSheet/full");

}  // namespace
}  // namespace tintwell
