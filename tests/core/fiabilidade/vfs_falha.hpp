#pragma once
// A SQLite VFS over the default one that fails the n-th write (to the database
// or its journal) in the middle of a transaction: an I/O error fails that one
// write; a full disk fails it and, after it, every write that grows a file.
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
