#pragma once
// A SQLite VFS over the default one that fails the n-th write (to the database
// or its journal) with an I/O error or a full disk, and every write after it,
// as a disk that died or filled up in the middle of a transaction.
#include <string>

namespace velt::teste {

class VfsFalha {
public:
    enum class Erro { Io, DiscoCheio };
    // Registers the VFS as the default one; the previous default comes back on destruction.
    VfsFalha();
    ~VfsFalha();
    VfsFalha(const VfsFalha&) = delete;
    VfsFalha& operator=(const VfsFalha&) = delete;
    // Fails the n-th write from now on (n >= 1); 0 disarms and only counts.
    void arma(int n, Erro erro = Erro::Io);
    int escritas() const;  // writes seen since the last arma()
    bool falhou() const;   // a write was refused
};

}  // namespace velt::teste
