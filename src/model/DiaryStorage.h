// What a diary model needs from the place its diary is kept.
#pragma once

namespace veldrin {

class DiaryModel;

class DiaryStorage {
public:
    virtual ~DiaryStorage() = default;

    // True when everything was written and committed.
    virtual bool Save(DiaryModel& model, bool incremental) = 0;
    // True when the whole file was read into the model.
    virtual bool Load(DiaryModel& model) = 0;
    // True when the days the view opens on were read into the model; the storage may hand the model
    // the rest to read (DiaryModel::BeginRestOfLoad). Reads the whole file unless overridden.
    virtual bool LoadShownDaysFirst(DiaryModel& model) { return Load(model); }
    // The rest of such a load is in the model now; normalised when reading it had to mend anything.
    virtual void RestOfLoadTaken(DiaryModel& /*model*/, bool /*normalised*/) {}
    // Releases the lock; always true.
    virtual bool Close() = 0;
    // True when the lock on the model's file was taken.
    virtual bool Lock(DiaryModel& model) = 0;
    // False when no lock was held.
    virtual bool Unlock() = 0;
    virtual bool IsLocked() const = 0;
};

}  // namespace veldrin
