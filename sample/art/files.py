"""Writes the sample's sources: JSON, PNG and binary glTF."""

import json
import struct
import zlib
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent / "game" / "Assets"


def write(name, data):
    path = ASSETS / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def write_json(name, value, rows=()):
    """One line, but for the elements of the lists named in `rows`, which get a line each."""

    def text(item, depth):
        if not isinstance(item, dict) or not any(key in item for key in rows):
            return json.dumps(item)
        members = []
        for key, member in item.items():
            if key in rows:
                lines = ["\n" + "  " * depth + text(element, depth + 1) for element in member]
                members.append(f'"{key}": [{",".join(lines)}]')
            else:
                members.append(f'"{key}": {json.dumps(member)}')
        return "{" + ", ".join(members) + "}"

    write(name, (text(value, 1) + "\n").encode())


def rgba(colour):
    """From "#rrggbb" or "#rrggbbaa" to four numbers between 0 and 1."""
    return tuple(byte / 255 for byte in bytes.fromhex((colour[1:] + "ff")[:8]))


def png(rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    lines = b"".join(b"\0" + bytes(round(min(max(c, 0), 1) * 255) for pixel in row for c in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(lines, 9)) + chunk(b"IEND", b"")


class Gltf:
    """A document under construction. `add("nodes", {...})` appends to one of its lists and gives the index."""

    TYPES = {1: "SCALAR", 2: "VEC2", 3: "VEC3", 4: "VEC4", 16: "MAT4"}

    def __init__(self):
        self.document = {"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": []}]}
        self.data = b""

    def add(self, kind, item):
        self.document.setdefault(kind, []).append(item)
        return len(self.document[kind]) - 1

    def add_root(self, node):
        self.document["scenes"][0]["nodes"].append(node)

    def accessor(self, rows, code="f"):
        packed = b"".join(struct.pack(f"<{len(row)}{code}", *row) for row in rows)
        view = self.add("bufferViews", {"buffer": 0, "byteOffset": len(self.data), "byteLength": len(packed)})
        self.data += packed
        columns = list(zip(*rows))
        return self.add("accessors", {
            "bufferView": view, "componentType": {"f": 5126, "B": 5121}[code], "count": len(rows),
            "type": self.TYPES[len(columns)], "min": [min(c) for c in columns], "max": [max(c) for c in columns]})

    def write(self, name):
        if self.data:
            self.add("buffers", {"byteLength": len(self.data)})
        text = json.dumps(self.document, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        chunks = struct.pack("<I4s", len(text), b"JSON") + text
        if self.data:
            chunks += struct.pack("<I4s", len(self.data), b"BIN") + self.data
        write(name, struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks)
