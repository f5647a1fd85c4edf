/*
 * Turns elapsed wall-clock time into energy points. The clock is a pair that must change together:
 * LastMaxTime, where counting starts, and GetEnfromLast, the points granted since then; what is
 * due is the whole periods since the start minus that count. LoadEnergy restores the pair from the
 * settings record and grants what is due in one go, EnergyStep then grants one point per call, and
 * GetEnergyAddTime reads the pair to tell the time left. isEnergyMax remembers full energy, so
 * that the clock starts afresh once energy drops below the cap.
 */
#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>

#include "data/damaged_file.h"
#include "data/data_manager.h"
#include "data/local_time_text.h"
#include "data/save_file_reader.h"
#include "data/save_records.h"
#include "engine/core/log.h"

namespace data {
namespace {

constexpr float kSettingsSaveSeconds = 120;

double MinutesBetween(WallTime from, WallTime to) {
  return std::chrono::duration<double, std::ratio<60>>(to - from).count();
}

std::string DoubleText(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("NaN");
}

// No energy clock of this game started before 2025; an older start is a damaged or forged value that
// would grant decades of periods.
WallTime GameEpoch() {
  // tm_year counts from 1900 and the month stays 0, so this is midnight on 1 January 2025, local
  // time; -1 lets mktime work out daylight saving.
  std::tm local{};
  local.tm_year = 125;
  local.tm_mday = 1;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace

long long DataManeger::PeriodsElapsed(WallTime now) const {
  if (EnergyGetTime <= 0) return 0;  // no sensible clock; logged by LoadEnergy
  // With a period of 10 minutes, 35.9 minutes become 35 and then 3 periods. A start less than one
  // period ahead of `now` gives 0, a later one a negative count.
  const auto minutes = static_cast<long long>(MinutesBetween(LastMaxTime, now));  // towards zero
  return minutes / EnergyGetTime;
}

void DataManeger::LoadEnergy() {
  if (EnergyGetTime <= 0)
    engine::Log::Error("EnergyGetTime is " + std::to_string(EnergyGetTime) +
                       " minutes; energy does not regenerate");
  const WallTime now = Now();
  const std::string path = SavePath(kSettingsFile);
  const auto settings = ReadSaveRecord<SaveData_Settings>(fileSave, cryptography, path);
  if (settings.state == SaveFileState::Damaged) KeepDamagedFile(path);

  if (!settings.record) {
    engine::Log::Info("SettingData was broken!!");
    LastMaxTime = now;
    GetEnfromLast = 0;
  } else {
    const SaveData_Settings& record = *settings.record;
    // Taken before the clock is judged, so a bad start time does not cost the stored codes.
    DoneCode = record.DoneCode;
    const std::optional<WallTime> start =
        record.LastSaveTime.empty() ? std::optional<WallTime>(now) : ParseLocalTimeText(record.LastSaveTime);
    long long gained = 0;
    if (!start) {
      KeepDamagedFile(path);
      engine::Log::Warning("The energy clock's start \"" + record.LastSaveTime +
                           "\" is not a time; the clock starts now");
      LastMaxTime = now;
      GetEnfromLast = 0;
    } else if (*start < GameEpoch()) {
      engine::Log::Warning("The energy clock's start " + record.LastSaveTime +
                           " lies before the game existed; the clock starts now");
      LastMaxTime = now;
      GetEnfromLast = 0;
    } else if (record.Enfromlast < 0) {
      engine::Log::Warning("The energy clock has granted " + std::to_string(record.Enfromlast) +
                           " points; the clock starts now");
      LastMaxTime = now;
      GetEnfromLast = 0;
    } else if (*start > now) {
      // The device clock went back since the last save; energy is never taken for that, and the clock
      // restarts rather than waiting for the old start to come round again.
      engine::Log::Warning("The energy clock's start " + record.LastSaveTime +
                           " lies in the future; the clock starts now");
      LastMaxTime = now;
      GetEnfromLast = 0;
    } else {
      LastMaxTime = *start;
      GetEnfromLast = record.Enfromlast;
      engine::Log::Info("TotalTime:" + DoubleText(MinutesBetween(LastMaxTime, now)));
      // Period 10, start 47 minutes ago, 1 point granted: 4 - 1 = 3 are due. The floor of 0 covers
      // a count already ahead of the clock.
      gained = std::max(0LL, PeriodsElapsed(now) - record.Enfromlast);
    }
    const int g = static_cast<int>(std::min<long long>(gained, 1'000'000));
    // A catch-up only ever adds: energy above the cap (a level-up bonus) stays.
    if (g > 0) Energy = std::max(Energy, std::min(SaturatingAdd(Energy, g), MaxEnergy));
    // Counts all g points even where the cap cut them short, so the same periods are not paid
    // again.
    GetEnfromLast = SaturatingAdd(GetEnfromLast, g);
    engine::Log::Info("Get" + std::to_string(g) + "Energy");
  }

  InvokeRepeating("SaveSettingsData", 0, kSettingsSaveSeconds);
  isEnergyMax = Energy == MaxEnergy;
}

void DataManeger::EnergyStep() {
  if (Energy >= MaxEnergy) {
    if (!isEnergyMax) isEnergyMax = true;
    return;
  }
  const WallTime now = Now();
  // First step below the cap after being full: the time spent full earns nothing, and the next
  // point takes a whole period.
  if (isEnergyMax) {
    LastMaxTime = now;
    GetEnfromLast = 0;
    isEnergyMax = false;
  }
  // At most one point per call: with 5 periods elapsed and 2 granted, catching up takes three
  // calls.
  if (PeriodsElapsed(now) - GetEnfromLast >= 1) {
    GetEnfromLast = SaturatingAdd(GetEnfromLast, 1);
    Energy = std::min(Energy + 1, MaxEnergy);  // below MaxEnergy here
    engine::Log::Info("GetEnergy!");
  }
}

std::string DataManeger::GetEnergyAddTime() const {
  if (isEnergyMax) return "Energy in Max!";
  // Period 10 and 2 points granted put the next one 30 minutes after the start; at 23 min 15 s,
  // 405,000 ms are left, shown as "6 m45 s".
  const WallTime next =
      LastMaxTime + std::chrono::minutes(static_cast<long long>(EnergyGetTime) * (GetEnfromLast + 1));
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - Now()).count();
  const long long minutes = left / 60'000 % 60;  // whole hours dropped; both truncate towards zero
  const long long seconds = left / 1'000 % 60;
  return std::to_string(minutes) + " m" + std::to_string(seconds) + " s";
}

}  // namespace data
