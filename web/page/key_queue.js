// The keys typed on the widget, as bytes, for the run that owns them.
export class KeyQueue {
    constructor() {
        this.bytes = [];
        this.waiting = null;
        this.closed = false;
    }

    push(bytes) {
        if (this.closed) return;
        for (const byte of bytes) {
            if (this.waiting) {
                const resolve = this.waiting;
                this.waiting = null;
                resolve(byte);
            } else {
                this.bytes.push(byte);
            }
        }
    }

    // The next key byte, or -1 once the run's terminal is gone.
    next() {
        if (this.bytes.length > 0) return Promise.resolve(this.bytes.shift());
        if (this.closed) return Promise.resolve(-1);
        return new Promise((resolve) => {
            this.waiting = resolve;
        });
    }

    close() {
        this.closed = true;
        this.bytes = [];
        if (this.waiting) {
            const resolve = this.waiting;
            this.waiting = null;
            resolve(-1);
        }
    }
}
