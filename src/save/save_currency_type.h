#pragma once

namespace zeno {

// The kinds of balance in the ledger; the values are stored in the progress file.
enum class CurrencyType { Coins = 0, Gems = 1 };

}  // namespace zeno
