package org.json;

/** Just enough of a JSON object for the bridge's conversions: made from text, written back as text. */
public class JSONObject {
    private final String source;

    public JSONObject(String source) {
        if (source == null || !source.trim().startsWith("{")) {
            throw new IllegalArgumentException("A JSONObject text must begin with '{'");
        }
        this.source = source;
    }

    @Override
    public String toString() { return source; }
}
