#pragma once
// The game's endorsers, in the order of the endorsers file.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "util/TextLines.h"

class TEndorser;
class TGameServices;
class TParties;

class TEndorsersBox {
public:
    using IndexedEndorsers = std::vector<std::pair<int, TEndorser*>>;

    explicit TEndorsersBox(TGameServices* game = nullptr);
    TEndorsersBox(std::vector<std::unique_ptr<TEndorser>> endorsers, TGameServices* game);
    ~TEndorsersBox();
    TEndorsersBox(const TEndorsersBox&) = delete;
    TEndorsersBox& operator=(const TEndorsersBox&) = delete;

    TEndorser* GetEndorser(int i) const;
    int getCount() const { return static_cast<int>(endorsers.size()); }
    std::vector<TEndorser*> GetAll() const;
    TEndorser* FindEndorser(const std::string& id) const;
    // Endorsers that have started by today; the end date is left to the daily endorser step.
    void GetActiveEndorsers(IndexedEndorsers& out) const;
    // Started, not whole-nation, and affecting the unit (by key).
    void GetAvailableEndorsers(const std::string& unitName, IndexedEndorsers* out) const;

    void Save(LineSink lines) const;
    int Load(LineSpan lines, int index, const TParties* parties, TGameServices* owningGame);

private:
    bool hasStarted(const TEndorser& endorser) const;

    TGameServices* game = nullptr;
    std::vector<std::unique_ptr<TEndorser>> endorsers;
};
