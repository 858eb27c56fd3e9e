// Loading one large XML document from a file, as a scenario document is loaded: a document of
// blank lines (the worst case for a reader that holds lines), and one of many small elements
// with attributes and text, the shape of a large political units file. The size is in MiB.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "xml/XmlDom.h"

namespace {

namespace fs = std::filesystem;

// A file in the temporary folder, removed with the object.
class DocumentFile {
public:
    explicit DocumentFile(const std::string& name)
        : path_(fs::temp_directory_path() / ("quorvane-bench-" + std::to_string(::getpid()) + "-" + name))
    {
    }
    ~DocumentFile() { fs::remove(path_); }
    DocumentFile(const DocumentFile&) = delete;
    DocumentFile& operator=(const DocumentFile&) = delete;
    std::string Path() const { return path_.string(); }

private:
    fs::path path_;
};

// A root holding one event, followed by blank lines up to the size.
void writeBlankLines(const std::string& path, size_t bytes)
{
    std::ofstream out(path, std::ios::binary);
    const std::string head = "<events>\n  <event id=\"e1\"><name>Storm</name></event>\n</events>\n";
    out << head;
    const std::string lines(1 << 20, '\n');
    for (size_t written = head.size(); written < bytes;) {
        const size_t count = std::min(lines.size(), bytes - written);
        out.write(lines.data(), static_cast<std::streamsize>(count));
        written += count;
    }
}

// Units of four lines each, up to the size.
void writeElements(const std::string& path, size_t bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << "<political_units>\n";
    size_t written = 18;
    for (int i = 0; written + 64 < bytes; ++i) {
        const std::string unit = "  <unit id=\"u" + std::to_string(i) + "\" strength=\"3\">\n    <name>Unit " +
                                 std::to_string(i) + "</name>\n    <population>48213</population>\n  </unit>\n";
        out << unit;
        written += unit.size();
    }
    out << "</political_units>\n";
}

void loadDocument(benchmark::State& state, void (*write)(const std::string&, size_t), const char* name)
{
    const size_t bytes = static_cast<size_t>(state.range(0)) << 20;
    const DocumentFile file(name);
    write(file.Path(), bytes);
    for (auto _ : state) {
        TXmlDom dom;
        if (!dom.LoadFromFile(file.Path()))
            state.SkipWithError(dom.GetErrorText().c_str());
        benchmark::DoNotOptimize(dom.GetRoot());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void BM_LoadBlankLines(benchmark::State& state) { loadDocument(state, writeBlankLines, "blank.xml"); }
BENCHMARK(BM_LoadBlankLines)->Arg(16)->Arg(128)->Unit(benchmark::kMillisecond);

void BM_LoadManyElements(benchmark::State& state) { loadDocument(state, writeElements, "units.xml"); }
BENCHMARK(BM_LoadManyElements)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
