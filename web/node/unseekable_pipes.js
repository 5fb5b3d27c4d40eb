// Put before the programs built for node (--pre-js). Node's real files reach the module through
// its NODERAWFS file system, which takes every file it opens as one that can be positioned in:
// a seek on a pipe, a FIFO or a socket then "succeeds" and the reads after it fail. On a POSIX
// system such a seek fails (ESPIPE), and standing reports a savegame that cannot be positioned
// in. These wrappers give the module's files the same rule: a stream on a FIFO or a socket, and
// the standard streams node hands over, cannot be positioned in.
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    var nodeFs = require("fs");
    var kSpipe = 70; // ESPIPE in the module's C library (WASI numbering)
    var open = FS.open;
    var llseek = FS.llseek;
    FS.open = function () {
        var stream = open.apply(this, arguments);
        if (typeof stream.nfd === "number") {
            var info = nodeFs.fstatSync(stream.nfd);
            if (info.isFIFO() || info.isSocket()) stream.seekable = false;
        }
        return stream;
    };
    FS.llseek = function (stream) {
        if (!stream.seekable) throw new FS.ErrnoError(kSpipe);
        return llseek.apply(this, arguments);
    };
});
